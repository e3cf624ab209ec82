#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/WindowSize.h"

namespace engine::render {

// The desktop window and its SDL renderer.
class Window {
 public:
  enum class Renderer {
    // The accelerated renderer (with vsync when asked) on graphics hardware; SDL's software
    // renderer when there is none or when OpenGL itself draws in software (Xvfb, Mesa's llvmpipe),
    // where filling the window's own pixels directly costs a fraction of going through OpenGL.
    Automatic,
    Software,
    // The accelerated renderer whenever SDL has one, software OpenGL included.
    Accelerated,
  };

  struct Options {
    // The window's size in pixels; none: the largest portrait 9:16 window the first display's
    // usable area holds (PortraitWindowSize).
    std::optional<WindowSize> size;
    bool vsync = true;
    Renderer renderer = Renderer::Automatic;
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
  // Shrinks a display-sized window by the frame the window manager put around it.
  void FitFrameInto(const SDL_Rect& usable);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::render
