#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/SavedField.h"
#include "framework/Send.h"
#include "framework/Singleton.h"

namespace rw {

// The language every text is shown in, as the platform's device-language number. Chosen at start
// from the saved choice, else from the device; saved and announced with LangChange on every set.
class LanguageMgr : public Singleton<LanguageMgr> {
 public:
  static constexpr const char* CUR_LANGUAGE_KEY = "CurLanguage";
  static constexpr int English = 10;
  static constexpr int Chinese = 6;
  static constexpr int ChineseSimplified = 40;

  void Init();
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  int CurLang() const { return curLang; }
  // Stores, saves and announces `language`, unchecked and even when it is the current one.
  void SetCurLang(int language) { curLang.Set(language); }
  void SwitchLanguage(int language) { SetCurLang(language); }

  // The language's own name; "English" for an id the game does not offer.
  static std::string GetLanguageDesc(int lang);

  // The offered languages, id and own name, in the order the language window lists them.
  std::vector<std::pair<int, std::string>> languageDic;

 private:
  // The device's language as an offered id, English when it is not offered.
  static int DeviceLanguage();

  SavedField<int> curLang{CUR_LANGUAGE_KEY, English, [] { Send::SendMsg(SendType::LangChange); }};
};

}  // namespace rw
