/*
 * Opens the window in stages: start video, choose a size, create the window, fit it to its frame,
 * then pick a renderer. An accelerated renderer is tried first unless software was asked for, and
 * the software one is the fallback. The Window object exists from the moment video has started, so
 * a later failure just returns and the destructor undoes whatever was reached. The remaining
 * methods query the live window or renderer, or read its pixels back.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL_image.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::render {
namespace {

// Drivers that open no window a player could see.
bool Headless(const char* driver) {
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// True when the renderer draws through an OpenGL whose driver runs on the CPU: Mesa names those
// llvmpipe, softpipe and swrast, Xvfb's among them.
bool OnSoftwareOpenGL(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // The prefix also matches SDL's OpenGL ES renderers, such as "opengles2".
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  // The lookup needs a current OpenGL context, which the renderer has just made when Open calls
  // this.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string driver(reinterpret_cast<const char*>(name));
  // The names below are in lower case. The cast to unsigned char matters because std::tolower is
  // undefined for negative values.
  for (char& ch : driver) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (driver.find(software) != std::string::npos) return true;
  }
  return false;
}

// Starts SDL's video. Without a Wayland display SDL need not try Wayland, whose library would print a
// complaint about XDG_RUNTIME_DIR on the console; a driver the player chose is kept.
bool InitVideo() {
  // Default priority lets an SDL_VIDEODRIVER environment variable win over this hint.
  if (std::getenv("WAYLAND_DISPLAY") == nullptr)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool UsableBounds(SDL_Rect& usable) {
  return SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
}

}  // namespace

// SDL counts subsystem starts, so this start and quit pair leaves the video of an already open
// window running.
bool Window::DisplayAvailable() {
  if (!InitVideo()) return false;
  bool available = !Headless(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return available;
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
  if (!InitVideo()) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Rect usable{};
  // A size given by the caller is taken as it is; only a size derived from the display is later
  // refitted to the frame.
  bool fitDisplay = !options.size && UsableBounds(usable);
  WindowSize size = options.size ? *options.size
                    : fitDisplay ? PortraitWindowSize({usable.w, usable.h})
                                 : kPhoneWindowSize;
  std::unique_ptr<Window> window(new Window());
  window->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  // The borders can be measured only once the window exists, so the size is corrected after
  // creation.
  if (fitDisplay) window->FitFrameInto(usable);
  if (options.renderer != Renderer::Software) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, flags);
    // Only Automatic gives up a working accelerated renderer. It is destroyed first, since a
    // window can have just one renderer, and the null pointer leads into the software branch
    // below.
    if (window->renderer_ && options.renderer == Renderer::Automatic && OnSoftwareOpenGL(window->renderer_)) {
      SDL_DestroyRenderer(window->renderer_);
      window->renderer_ = nullptr;
    }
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

// SDL sizes and places the window's content without its borders, so they are taken off the usable
// area and the left and top ones are added to the position. With 1920x1040 usable at 0,0 and a
// 40-pixel title bar, 1920x1000 remains, the window becomes 558x992 and its content goes to
// 681,44. When the borders are unknown or all zero, the window keeps the size it was created with.
void Window::FitFrameInto(const SDL_Rect& usable) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0) {
    return;
  }
  WindowSize fitted = PortraitWindowSize({usable.w - left - right, usable.h - top - bottom});
  SDL_SetWindowSize(window_, fitted.width, fitted.height);
  SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - fitted.width) / 2,
                        usable.y + top + (usable.h - top - bottom - fitted.height) / 2);
}

// Tears down in reverse order, the renderer before its window. IMG_Quit depends on the renderer
// because Open calls IMG_Init only after it has one, while video has been started for every
// Window.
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

// Asked for anew on each call, because SDL invalidates the window surface when the window is
// resized; callers should not keep the pointer.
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

// Counts real pixels, which on a high-DPI display can be more than the units windowSize reports.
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
  // The image is written only if the pixels were read. The error text is fetched before the
  // surface is freed, which happens on both outcomes.
  bool saved =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels, picture->pitch) == 0 &&
      IMG_SavePNG(picture, file.c_str()) == 0;
  if (!saved) error = SDL_GetError();
  SDL_FreeSurface(picture);
  return saved;
}

}  // namespace engine::render
