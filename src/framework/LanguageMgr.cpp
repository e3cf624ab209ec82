/*
 * Holds the table of offered languages and maps the device's language name to one of their ids.
 * Init fills the list for the language window, loads the choice with the device's language as the
 * fallback, and sets it again.
 */
#include "framework/LanguageMgr.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/device/Device.h"

namespace rw {
namespace {

struct Language {
  int id;
  std::string_view name;
};

// languageDic is filled in this order, so moving a row moves it in the language window too.
constexpr std::array<Language, 15> kLanguages{{
    {10, "English"},
    {40, "简体中文"},
    {41, "繁體中文"},
    {15, "Deutsch"},
    {34, "Español"},
    {14, "français"},
    {20, "Bahasa Indonesia"},
    {21, "Italiano"},
    {22, "日本語"},
    {23, "한국인"},
    {28, "português"},
    {30, "русский"},
    {36, "ไทย"},
    {37, "Türk"},
    {39, "Tiếng Việt"},
}};

// The platform's names of the device languages the game knows, with their numbers.
constexpr std::array<Language, 16> kDeviceLanguages{{
    {LanguageMgr::Chinese, "Chinese"},
    {10, "English"},
    {14, "French"},
    {15, "German"},
    {20, "Indonesian"},
    {21, "Italian"},
    {22, "Japanese"},
    {23, "Korean"},
    {28, "Portuguese"},
    {30, "Russian"},
    {34, "Spanish"},
    {36, "Thai"},
    {37, "Turkish"},
    {39, "Vietnamese"},
    {40, "ChineseSimplified"},
    {41, "ChineseTraditional"},
}};

// The result points into the constant table and stays valid for the whole run; null means the id
// is not offered.
const Language* FindLanguage(int id) {
  auto it =
      std::find_if(kLanguages.begin(), kLanguages.end(), [id](const Language& l) { return l.id == id; });
  return it == kLanguages.end() ? nullptr : &*it;
}

}  // namespace

void LanguageMgr::Init() {
  // Without this a second Init would list every language twice.
  languageDic.clear();
  for (const Language& language : kLanguages)
    languageDic.emplace_back(language.id, std::string(language.name));
  curLang.Load(DeviceLanguage());
  SetCurLang(curLang);
}

std::string LanguageMgr::GetLanguageDesc(int lang) {
  // The general Chinese id 6 has no row in kLanguages, so it is looked up as 40.
  const Language* language = FindLanguage(lang == Chinese ? ChineseSimplified : lang);
  return std::string(language != nullptr ? language->name : "English");
}

int LanguageMgr::DeviceLanguage() {
  auto device = std::find_if(kDeviceLanguages.begin(), kDeviceLanguages.end(),
                             [](const Language& l) { return l.name == engine::Device::language; });
  if (device == kDeviceLanguages.end()) return English;
  int id = device->id == Chinese ? ChineseSimplified : device->id;
  // A row added to kDeviceLanguages alone is caught here and gives English.
  return FindLanguage(id) != nullptr ? id : English;
}

}  // namespace rw
