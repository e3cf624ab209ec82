/*
 * Runs the game loop on a window: Run repeats PollEvents, the step hook, Draw, a screenshot if one
 * is due, and Present. SyncScreen brings the engine's Screen and the pointer to the window's size
 * before the game steps. The constructor installs callbacks in Canvas and GUI that refer back to
 * this object, and the destructor removes them. Draw looks the main camera up afresh, while
 * MainCamera reuses that one between draws for projecting canvas points.
 */
#include "engine/render/FrontEnd.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/FontLocator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImmediateGui.h"

namespace engine::render {
namespace {

constexpr Uint32 kMinimisedWaitMs = 200;

double SecondsBetween(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<FrontEnd> FrontEnd::Open(const Window::Options& options, std::string& error) {
  std::unique_ptr<Window> window = Window::Open(options, error);
  if (!window) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(window)));
}

// Members are built in their declared order: sprites and texts need the window's renderer, and the
// canvas renderer refers to both. The old touch setting is saved here, before the body overwrites
// it.
FrontEnd::FrontEnd(std::unique_ptr<Window> window)
    : window_(std::move(window)),
      sprites_(window_->renderer()),
      texts_(window_->renderer(), FontLocator::Find()),
      canvases_(texts_, sprites_),
      hadTouch_(Input::touchSupported) {
  Input::touchSupported = true;
  // With no main camera, world x and y pass through unchanged as screen coordinates, at depth 0.
  Canvas::SetWorldToScreen([this](Vector3 world) {
    const Camera* camera = MainCamera();
    return camera ? camera->WorldToScreenPoint(world) : Vector3{world.x, world.y, 0};
  });
  GUI::SetMeasure([this](const std::string& text, const GUIStyle& style) {
    const TextRenderer::Label* label =
        texts_.Layout(text, style.fontSize, 0, TextRenderer::Align::Left, style.bold);
    return label ? static_cast<float>(label->width) : 0.0f;
  });
  SyncScreen();
}

FrontEnd::~FrontEnd() {
  // Both callbacks capture this object, so a call after its destruction would reach freed members.
  GUI::SetMeasure(nullptr);
  Canvas::SetWorldToScreen(nullptr);
  Input::touchSupported = hadTouch_;
}

// The cached camera is replaced only when it is gone or no longer active and enabled.
const Camera* FrontEnd::MainCamera() {
  const Camera* camera = camera_.get();
  if (!camera || !camera->isActiveAndEnabled()) {
    camera_ = Camera::main();
    camera = camera_.get();
  }
  return camera;
}

void FrontEnd::SyncScreen() {
  // On high-density displays points and pixels differ, for example 800 by 600 points over 1600 by
  // 1200 pixels, so the pointer is given both sizes.
  SDL_Point points = window_->windowSize();
  SDL_Point pixels = window_->pixelSize();
  Screen::width = pixels.x;
  Screen::height = pixels.y;
  Screen::refreshRate = window_->refreshRate();
  pointer_.SetViewport(points.x, points.y, pixels.x, pixels.y);
}

void FrontEnd::HandleWindowEvent(const SDL_WindowEvent& event, const Hooks& hooks) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (hooks.focus) hooks.focus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      break;
    // The flag pairs the calls: repeated minimise events pause once, and maximising a window that
    // was not minimised does not send a resume.
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimised_ && hooks.pause) hooks.pause(true);
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (minimised_ && hooks.pause) hooks.pause(false);
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SyncScreen();
      break;
    default:
      break;
  }
}

bool FrontEnd::PollEvents(const Hooks& hooks) {
  SyncScreen();
  SDL_Event event;
  auto handle = [&] {
    pointer_.Handle(event);
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window, hooks);
  };
  while (SDL_PollEvent(&event)) handle();
  // The game is neither stepped nor drawn in this loop. SDL sleeps until an event arrives or the
  // timeout passes, and quitting also ends the wait.
  while (minimised_ && !closed_) {
    if (SDL_WaitEventTimeout(&event, kMinimisedWaitMs)) handle();
  }
  return !closed_;
}

void FrontEnd::Draw() {
  SDL_Renderer* renderer = window_->renderer();
  SDL_Point size = window_->pixelSize();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, kSky.r, kSky.g, kSky.b, kSky.a);
  SDL_RenderClear(renderer);
  // What still waits in the batch is sent by its destructor when Draw returns, ahead of the
  // screenshot and Present in Run.
  DrawBatch batch(renderer, window_->surface());
  camera_ = Camera::main();
  if (const Camera* camera = camera_.get()) scene_.Draw(batch, *camera, size.x, size.y);
  canvases_.Draw(batch, size.y);
  DrawImmediateLayer(batch);
  texts_.EndFrame();
}

void FrontEnd::DrawImmediateLayer(DrawBatch& batch) {
  batch.Clip(std::nullopt);
  for (const GUI::DrawnLabel& drawn : GUI::Draw()) {
    const Rect& box = drawn.position;
    const TextRenderer::Label* label =
        texts_.Layout(drawn.text, drawn.style.fontSize, static_cast<int>(box.width),
                      TextRenderer::Align::Left, drawn.style.bold);
    if (!label) continue;
    // The label shows what of its text fits its rectangle.
    float width = std::min(static_cast<float>(label->width), box.width);
    float height = std::min(static_cast<float>(label->height), box.height);
    const SDL_FPoint corners[4] = {
        {box.x, box.y}, {box.x + width, box.y}, {box.x + width, box.y + height}, {box.x, box.y + height}};
    // The texture is cut by the same share as the rectangle, so the text is cropped rather than
    // squeezed: a label 40 high in a box 30 high shows v from 0 to 0.75.
    const SDL_FPoint uv[4] = {
        {0, 0},
        {width / static_cast<float>(label->width), 0},
        {width / static_cast<float>(label->width), height / static_cast<float>(label->height)},
        {0, height / static_cast<float>(label->height)}};
    const Color& c = drawn.style.textColor;
    // Clamping first keeps out-of-range colours from wrapping in the byte; 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    batch.AddTexturedFan(corners, uv, label->texture, SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
  }
}

bool FrontEnd::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  return window_->SavePng(file, error);
}

void FrontEnd::KeepToTargetFrameRate(Uint64 frameStart) {
  if (Screen::targetFrameRate <= 0) return;
  double rest = 1.0 / Screen::targetFrameRate - SecondsBetween(frameStart, SDL_GetPerformanceCounter());
  // The delay is cut to whole milliseconds: at 60 frames per second with 10 ms used, 6.67 ms
  // remain and 6 are requested.
  if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
}

FrontEnd::Result FrontEnd::Run(const RunOptions& options, const Hooks& hooks) {
  Result result;
  Uint64 previous = SDL_GetPerformanceCounter();
  Uint64 lastStart = previous;
  float nominal = 1.0f / static_cast<float>(Screen::refreshRate > 0 ? Screen::refreshRate : 60);
  double played = 0;
  while (PollEvents(hooks)) {
    Uint64 now = SDL_GetPerformanceCounter();
    // A fixed time wins. Otherwise the first frame, with no earlier one to measure from, gets one
    // refresh period, and later frames get the measured time up to the cap.
    float seconds = options.fixedFrameTime > 0 ? options.fixedFrameTime
                    : result.frames == 0
                        ? nominal
                        : std::min(kMaxFrameTime, static_cast<float>(SecondsBetween(previous, now)));
    previous = now;
    if (hooks.step) hooks.step(seconds);
    played += seconds;
    ++result.frames;
    Draw();
    bool limited = options.seconds > 0 || options.frames > 0;
    // Half a step of tolerance ends the run at the frame nearest the limit despite rounding in the
    // sum. For 1 second in steps of 0.25, frame 3 gives 0.875 and goes on, frame 4 gives 1.125 and
    // stops.
    bool last = (options.seconds > 0 && played + seconds / 2 >= options.seconds) ||
                (options.frames > 0 && result.frames >= options.frames) ||
                (!limited && !options.screenshot.empty());
    // Saved before Present, because SDL does not keep the drawn frame's contents valid afterwards.
    if (last && !options.screenshot.empty())
      result.screenshotSaved = SaveScreenshot(options.screenshot, result.error);
    Present();
    if (options.recordFrameTimes) {
      if (result.frames > 1) result.frameSeconds.push_back(SecondsBetween(lastStart, now));
      result.workSeconds.push_back(SecondsBetween(now, SDL_GetPerformanceCounter()));
      lastStart = now;
    }
    if (last) break;
    // With a fixed frame time the game does not follow the clock, so such a run is not held back
    // to the target rate.
    if (options.fixedFrameTime <= 0) KeepToTargetFrameRate(now);
  }
  return result;
}

}  // namespace engine::render
