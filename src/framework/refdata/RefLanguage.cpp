/*
 * Turns a text key into display text: find the row, pick the field of the current language, expand
 * line breaks, then optionally insert arguments. Each failure falls back to something showable,
 * either the key or the unformatted text.
 */
#include "framework/refdata/RefLanguage.h"

#include "engine/core/Log.h"
#include "framework/LanguageMgr.h"

namespace rw {

const std::string& RefLanguage::TextIn(int language) const {
  switch (language) {
    case 14:
      return FR;
    case 15:
      return DE;
    case 20:
      return ID;
    case 21:
      return IT;
    case 22:
      return JA;
    case 23:
      return KO;
    case 28:
      return PT;
    case 30:
      return RU;
    case 34:
      return ES;
    case 36:
      return TH;
    case 37:
      return TR;
    case 39:
      return VI;
    case 40:
      return CN;
    case 41:
      return ZH_TW;
    default:
      // Any id not listed, English included, shows the key itself.
      return Key;
  }
}

std::string RefLanguage::GetValue(const std::string& key, bool /*isFormat*/) {
  if (key.empty()) return key;
  const RefLanguage* row = cacheMap().Find(key);
  if (row == nullptr) return key;
  const std::string& text = row->TextIn(LanguageMgr::Instance().CurLang());
  std::string value;
  value.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The two characters backslash and n become one line break, so a\nb shrinks from four
    // characters to three. The bounds check keeps a lone backslash at the end as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      value += '\n';
      ++i;
    } else {
      value += text[i];
    }
  }
  // An empty translation shows the raw key, in which backslash-n is not expanded.
  return value.empty() ? key : value;
}

std::string RefLanguage::GetValueParam(const std::string& key, std::span<const engine::FormatArg> arguments) {
  // Line breaks are expanded before formatting, so a backslash-n inside an argument stays literal.
  std::string text = GetValue(key, false);
  if (arguments.empty()) return text;
  std::string formatted;
  if (engine::TryFormat(text, arguments, formatted)) return formatted;
  engine::Log::Error("RefLanguage.GetValueParam: the text of " + key + " does not fit its " +
                     engine::IntToText(static_cast<int64_t>(arguments.size())) + " arguments: " + text);
  return text;
}

}  // namespace rw
