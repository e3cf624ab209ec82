/*
 * Loads a fontconfig configuration, either the system's or one filled from a single folder, and
 * lets Choose rank its fonts against a wanted pattern and take the first usable one. The small
 * helpers each read one property of a font and treat a missing property as a failure. Fontconfig
 * objects that must be freed sit in owning pointers, so early returns release them.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// Characters of the game's Chinese texts that a font must have to count as covering Chinese.
constexpr FcChar32 kChineseSample[] = {0x4E2D, 0x6587, 0x786E, 0x5B9A};  // 中文确定

bool IsScalable(FcPattern* font) {
  FcBool scalable = FcFalse;
  return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

bool CoversChinese(FcPattern* font) {
  // Points into the font's pattern, so it is not freed here.
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (FcChar32 ch : kChineseSample) {
    if (!FcCharSetHasChar(chars, ch)) return false;
  }
  return true;
}

// The string belongs to the pattern; copying it into a path lets the result outlive the font set
// and the configuration.
std::optional<std::filesystem::path> FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  return std::filesystem::path(reinterpret_cast<const char*>(file));
}

// The fonts of `config` best first for a sans-serif text in Chinese.
std::optional<std::filesystem::path> Choose(FcConfig* config) {
  std::unique_ptr<FcPattern, PatternDeleter> wanted(
      FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")));
  // Sorting expects both substitutions first: this one applies the configuration's rules, the next
  // fills in properties still left open.
  if (!wanted || !FcConfigSubstitute(config, wanted.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off, which would drop a font whose characters are already covered by
  // several earlier ones together.
  std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      FcFontSort(config, wanted.get(), FcFalse, nullptr, &result));
  if (!sorted) return std::nullopt;

  // The first usable font without Chinese is kept as a fallback. Given a bitmap font, a Latin one
  // and a Chinese one in that order, the first is skipped, the second remembered and the third
  // returned.
  std::optional<std::filesystem::path> latin;
  for (int i = 0; i < sorted->nfont; ++i) {
    FcPattern* font = sorted->fonts[i];
    if (!IsScalable(font)) continue;
    std::optional<std::filesystem::path> file = FileOf(font);
    if (!file) continue;
    if (CoversChinese(font)) return file;
    if (!latin) latin = std::move(file);
  }
  if (latin) Log::Warning("Text: no installed font covers Chinese, using " + latin->string());
  return latin;
}

}  // namespace

std::optional<std::filesystem::path> FontLocator::Find() {
  Config config(FcInitLoadConfigAndFonts());
  if (!config) {
    Log::Warning("Text: fontconfig has no configuration");
    return std::nullopt;
  }
  return Choose(config.get());
}

std::optional<std::filesystem::path> FontLocator::FindIn(const std::filesystem::path& folder) {
  // A newly created configuration is empty, so the installed fonts do not compete with the
  // folder's.
  Config config(FcConfigCreate());
  if (!config ||
      !FcConfigAppFontAddDir(config.get(), reinterpret_cast<const FcChar8*>(folder.string().c_str()))) {
    return std::nullopt;
  }
  return Choose(config.get());
}

}  // namespace engine::render
