#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine::render {

// The desktop window and its SDL renderer. The renderer is the accelerated one when there is one
// (with vsync when asked), else SDL's software renderer.
class Window {
 public:
  struct Options {
    int width = 540;  // portrait 9:16
    int height = 960;
    bool vsync = true;
    bool software = false;  // SDL's software renderer even when an accelerated one exists
    std::string title = "Riverworks";
  };

  // True when a window can be opened: the video subsystem starts on a real display.
  static bool DisplayAvailable();
  // The window, or null with the reason in `error`.
  static std::unique_ptr<Window> Open(const Options& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  std::string rendererName() const;
  bool software() const;
  // The surface SDL's software renderer draws on; null for any other renderer.
  SDL_Surface* surface() const;
  SDL_Point windowSize() const;
  SDL_Point pixelSize() const;
  // The display's refresh rate in Hz; 0 when it reports none.
  int refreshRate() const;

  // Writes what has been drawn of the current frame (call before Present) as a PNG; false, with
  // the reason in `error`, when it cannot.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;
  void Present() { SDL_RenderPresent(renderer_); }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::render
