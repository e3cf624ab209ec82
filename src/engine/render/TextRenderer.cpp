/*
 * Renders strings through SDL_ttf and caches the outcome: fonts by pixel size, finished labels and
 * fitted sizes by a key built from the text and its parameters. Layout and BestFit both go through
 * Render, which takes its font from FontAt. Each use stamps an entry with the current frame
 * number, and EndFrame advances that number and drops stale entries, so it should run once per
 * frame. A set font_ also means that SDL_ttf is running.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"

namespace engine::render {
namespace {

constexpr int kLargestSize = 512;

// The numbers come first, each closed by a bar, so digits or bars in the text cannot be mistaken
// for them: "Hi" at size 24, unwrapped, left, not bold gives "24|0|0|0|Hi".
std::string Key(const std::string& text, std::initializer_list<int> numbers) {
  std::string key;
  for (int number : numbers) key += std::to_string(number) + '|';
  return key + text;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::optional<std::filesystem::path> font)
    : renderer_(renderer), font_(std::move(font)) {
  if (!font_) {
    Log::Warning("Text: no font found, texts are not drawn");
  } else if (TTF_Init() != 0) {
    Log::Warning(std::string("Text: SDL_ttf does not start (") + TTF_GetError() + "), texts are not drawn");
    font_.reset();
  }
}

// Fonts have to be closed while SDL_ttf still runs, so TTF_Quit comes last.
TextRenderer::~TextRenderer() {
  for (auto& [key, entry] : labels_) SDL_DestroyTexture(entry.label.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (font_) TTF_Quit();
}

// One failed open turns text off for good: the open fonts are closed, SDL_ttf is shut down and
// font_ is reset, so later calls return early and the destructor does not quit a second time.
TTF_Font* TextRenderer::FontAt(int pixelSize) {
  if (!font_) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(font_->c_str(), pixelSize, 0);
  if (!font) {
    Log::Warning("Text: cannot open " + font_->string() + " (" + TTF_GetError() + "), texts are not drawn");
    for (auto& [size, open] : fonts_) TTF_CloseFont(open);
    fonts_.clear();
    TTF_Quit();
    font_.reset();
    return nullptr;
  }
  fonts_.emplace(pixelSize, font);
  return font;
}

SDL_Surface* TextRenderer::Render(const std::string& text, int pixelSize, int wrapWidth, Align align,
                                  bool bold) {
  TTF_Font* font = FontAt(std::clamp(pixelSize, 1, kLargestSize));
  // The colour markup is not drawn as letters.
  const std::string plain = WithoutColourTags(text);
  if (!font || plain.empty()) return nullptr;
  // Style and alignment are stored in the font, which all labels of this size share, so both are
  // set before every render.
  TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT);
  return TTF_RenderUTF8_Blended_Wrapped(font, plain.c_str(), SDL_Color{255, 255, 255, 255},
                                        static_cast<Uint32>(std::max(wrapWidth, 0)));
}

const TextRenderer::Label* TextRenderer::Layout(const std::string& text, int pixelSize, int wrapWidth,
                                                Align align, bool bold) {
  if (!font_ || text.empty()) return nullptr;
  std::string key = Key(text, {pixelSize, wrapWidth, static_cast<int>(align), bold ? 1 : 0});
  auto it = labels_.find(key);
  if (it == labels_.end()) {
    Label label;
    if (SDL_Surface* surface = Render(text, pixelSize, wrapWidth, align, bold)) {
      label = {SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
      SDL_FreeSurface(surface);
    }
    // A label without a texture is stored too, so text that cannot be drawn, such as colour tags
    // alone, is not rendered again on each call.
    it = labels_.emplace(std::move(key), Entry{label, frame_}).first;
  }
  it->second.lastUsed = frame_;
  // The pointer stays valid when the map grows, but only until EndFrame drops the entry.
  return it->second.label.texture ? &it->second.label : nullptr;
}

int TextRenderer::BestFit(const std::string& text, int minSize, int maxSize, int wrapWidth, int height) {
  maxSize = std::max(minSize, maxSize);
  if (!font_ || text.empty()) return minSize;
  std::string key = Key(text, {minSize, maxSize, wrapWidth, height});
  auto it = fits_.find(key);
  if (it == fits_.end()) {
    // Binary search, which relies on text that overflows at one size also overflowing at larger
    // ones. From 10 to 40 it tries 25; if that fits, 33; if that does not, 29.
    int low = minSize, high = maxSize, best = minSize;
    while (low <= high) {
      int size = low + (high - low) / 2;
      SDL_Surface* surface = Render(text, size, wrapWidth, Align::Left, false);
      bool fits = surface && surface->h <= height && (wrapWidth == 0 || surface->w <= wrapWidth);
      SDL_FreeSurface(surface);
      if (fits) {
        best = size;
        low = size + 1;
      } else {
        high = size - 1;
      }
    }
    it = fits_.emplace(std::move(key), Fit{best, frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.size;
}

void TextRenderer::EndFrame() {
  ++frame_;
  std::erase_if(labels_, [this](auto& entry) {
    // A label last used in frame 100 survives through frame 160 and is dropped at 161.
    if (frame_ - entry.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(entry.second.label.texture);
    return true;
  });
  std::erase_if(fits_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace engine::render
