#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>

#include "engine/core/Format.h"
#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"

namespace rw {

// One text of the game in every language. The key is also the English text, and the text of
// every language without a column of its own.
struct RefLanguage : RefRow<RefLanguage, std::string> {
  static constexpr const char* kKeyColumn = "Key";

  std::string Key;
  std::string CN;
  std::string DE;
  std::string ES;
  std::string FR;
  std::string ID;
  std::string IT;
  std::string JA;
  std::string KO;
  std::string PT;
  std::string RU;
  std::string TH;
  std::string TR;
  std::string VI;
  std::string ZH_TW;

  // The text of `key` in the current language, with each backslash-n turned into a line break;
  // the key itself when no row or no translation exists. `isFormat` has no effect.
  static std::string GetValue(const std::string& key, bool isFormat = false);
  // GetValue's text used as a composite format for `arguments` ({0}, {1}, ...); without arguments
  // the text as it is. A text whose items do not fit the arguments is logged and shown unformatted.
  static std::string GetValueParam(const std::string& key, std::span<const engine::FormatArg> arguments = {});
  template <class... Args>
  requires(sizeof...(Args) > 0 &&
           (std::constructible_from<engine::FormatArg, const Args&> && ...)) static std::string
      GetValueParam(const std::string& key, const Args&... arguments) {
    const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(arguments)...};
    return GetValueParam(key, std::span<const engine::FormatArg>(list));
  }

  static std::span<const RefColumn<RefLanguage>> Columns() {
    static constexpr RefColumn<RefLanguage> columns[] = {
        Column<&RefLanguage::Key>("Key"),     Column<&RefLanguage::CN>("CN"),
        Column<&RefLanguage::DE>("DE"),       Column<&RefLanguage::ES>("ES"),
        Column<&RefLanguage::FR>("FR"),       Column<&RefLanguage::ID>("ID"),
        Column<&RefLanguage::IT>("IT"),       Column<&RefLanguage::JA>("JA"),
        Column<&RefLanguage::KO>("KO"),       Column<&RefLanguage::PT>("PT"),
        Column<&RefLanguage::RU>("RU"),       Column<&RefLanguage::TH>("TH"),
        Column<&RefLanguage::TR>("TR"),       Column<&RefLanguage::VI>("VI"),
        Column<&RefLanguage::ZH_TW>("ZH_TW"),
    };
    return columns;
  }

 private:
  // The text of this row in language `language` (an id of LanguageMgr).
  const std::string& TextIn(int language) const;
};

}  // namespace rw
