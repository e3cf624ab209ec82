#include "engine/render/Window.h"

#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine::render {
namespace {

// Drivers that open no window a player could see.
bool Headless(const char* driver) {
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

}  // namespace

bool Window::DisplayAvailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool available = !Headless(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return available;
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  if (!options.software) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, flags);
  }
  if (!window->renderer_) {
    // The software renderer's frames reach the screen fastest as they are (MIT-SHM under X11), not
    // through an OpenGL texture, which is what SDL picks on Linux by default.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!window->renderer_) {
    error = std::string("no renderer: ") + SDL_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  return window;
}

Window::~Window() {
  if (renderer_) {
    SDL_DestroyRenderer(renderer_);
    IMG_Quit();
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::software() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Surface* Window::surface() const { return software() ? SDL_GetWindowSurface(window_) : nullptr; }

std::string Window::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

SDL_Point Window::windowSize() const {
  SDL_Point size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

SDL_Point Window::pixelSize() const {
  SDL_Point size{0, 0};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

bool Window::SavePng(const std::filesystem::path& file, std::string& error) const {
  SDL_Point size = pixelSize();
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24);
  if (!picture) {
    error = SDL_GetError();
    return false;
  }
  bool saved =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels, picture->pitch) == 0 &&
      IMG_SavePNG(picture, file.c_str()) == 0;
  if (!saved) error = SDL_GetError();
  SDL_FreeSurface(picture);
  return saved;
}

}  // namespace engine::render
