#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CanvasRenderer.h"
#include "engine/render/PointerInput.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"

namespace engine::render {

class DrawBatch;

// The desktop front end: a window that shows the current scene from the main camera with the UI
// over it and feeds the mouse to the engine's input as touches. Played in real time, frames keep
// to Screen::targetFrameRate when the game sets one. While it is open the engine's Screen has the
// window's pixel size, world-space canvases are projected through the main camera, and Input
// reports a touch screen.
class FrontEnd {
 public:
  // Sky behind the scene.
  static constexpr SDL_Color kSky{156, 200, 232, 255};
  // The longest frame time handed to the game, after a stall or a minimised window.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  // What the game does with its frames and the application's notifications.
  struct Hooks {
    std::function<void(float seconds)> step;
    std::function<void(bool paused)> pause;
    std::function<void(bool focused)> focus;
  };

  struct RunOptions {
    float fixedFrameTime = 0;  // 0: the real time each frame took
    double seconds = 0;        // stop after this much game time; 0: no limit
    int64_t frames = 0;        // stop after this many frames; 0: no limit
    // Written from the last frame; with neither limit the run is one frame long.
    std::filesystem::path screenshot;
    // Keeps each frame's times in the result.
    bool recordFrameTimes = false;
  };

  struct Result {
    int64_t frames = 0;
    bool screenshotSaved = false;
    std::string error;
    // With recordFrameTimes, in seconds: from each frame's start to the next one's (one fewer than
    // the frames), and the work of each frame from its start until it was presented.
    std::vector<double> frameSeconds;
    std::vector<double> workSeconds;
  };

  // The front end in a new window, or null with the reason in `error`.
  static std::unique_ptr<FrontEnd> Open(const Window::Options& options, std::string& error);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Plays frames until the window closes or a limit of `options` is reached.
  Result Run(const RunOptions& options, const Hooks& hooks);

  // One frame's parts, in order. PollEvents hands the pointer to the engine's input and the
  // window's focus and minimising to the hooks (a minimised window waits here, paused, until it
  // comes back); false once the window is closed.
  bool PollEvents(const Hooks& hooks);
  // Draws the scene, its canvases and over them the immediate-mode layer onto the frame being made.
  void Draw();
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
  void Present() { window_->Present(); }

  Window& window() { return *window_; }
  const SceneRenderer& sceneRenderer() const { return scene_; }
  const CanvasRenderer& canvasRenderer() const { return canvases_; }

 private:
  explicit FrontEnd(std::unique_ptr<Window> window);
  // Screen and the pointer follow the window's size.
  void SyncScreen();
  void DrawImmediateLayer(DrawBatch& batch);
  void HandleWindowEvent(const SDL_WindowEvent& event, const Hooks& hooks);
  // With real frame times, waits out what is left of the frame the game's Screen::targetFrameRate allows.
  void KeepToTargetFrameRate(Uint64 frameStart);
  const Camera* MainCamera();

  std::unique_ptr<Window> window_;
  SpriteLibrary sprites_;
  TextRenderer texts_;
  SceneRenderer scene_;
  CanvasRenderer canvases_;
  PointerInput pointer_;
  Ref<Camera> camera_;
  bool minimised_ = false;
  bool closed_ = false;
  bool hadTouch_;
};

}  // namespace engine::render
