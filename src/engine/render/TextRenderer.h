#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine::render {

// Turns strings into textures with SDL2_ttf, in white so that the vertex colour tints them, and
// keeps each one while it is drawn: a label not used for kKeepFrames frames is dropped. Without a
// font every text is skipped.
class TextRenderer {
 public:
  static constexpr int64_t kKeepFrames = 60;
  enum class Align { Left, Center, Right };

  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  TextRenderer(SDL_Renderer* renderer, std::optional<std::filesystem::path> font);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool hasFont() const { return font_.has_value(); }

  // The text at `pixelSize`, wrapped at word boundaries to `wrapWidth` pixels (0: at line breaks
  // only), its lines aligned, in bold when asked; null when there is no font, the text is empty or
  // cannot be drawn.
  const Label* Layout(const std::string& text, int pixelSize, int wrapWidth, Align align, bool bold = false);
  // The largest size from minSize to maxSize at which the wrapped text fits `height`; minSize
  // when none does.
  int BestFit(const std::string& text, int minSize, int maxSize, int wrapWidth, int height);

  // Ends a frame: drops what was not used lately.
  void EndFrame();

 private:
  struct Entry {
    Label label;
    int64_t lastUsed = 0;
  };
  struct Fit {
    int size = 0;
    int64_t lastUsed = 0;
  };

  TTF_Font* FontAt(int pixelSize);
  SDL_Surface* Render(const std::string& text, int pixelSize, int wrapWidth, Align align, bool bold);

  SDL_Renderer* renderer_;
  std::optional<std::filesystem::path> font_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> labels_;
  std::unordered_map<std::string, Fit> fits_;
  int64_t frame_ = 0;
};

}  // namespace engine::render
