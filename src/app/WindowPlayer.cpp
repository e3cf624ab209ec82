/*
 * Opens the desktop front end, lends it the game runtime through callbacks and turns the outcome
 * into an exit code. The window is opened first, so a failure there returns before the runtime has
 * booted. The front end then owns the frame loop and steps, pauses and focuses the runtime, which
 * is booted before that loop and quit after it.
 */
#include "app/WindowPlayer.h"

#include <cstdio>

#include "app/FrameTimes.h"
#include "engine/audio/Audio.h"
#include "engine/render/FrontEnd.h"
#include "game/GameDriver.h"

#ifdef RW_WITH_AUDIO
#include "engine/audio/mixer/MixerAudioBackend.h"
#endif

namespace rw::app {

bool WindowPlayer::Available() { return engine::render::Window::DisplayAvailable(); }

int WindowPlayer::Run(const CommandLine& line) {
  engine::render::Window::Options window;
  if (line.windowWidth > 0) window.size = engine::render::WindowSize{line.windowWidth, line.windowHeight};
  std::string error;
  std::unique_ptr<engine::render::FrontEnd> frontEnd = engine::render::FrontEnd::Open(window, error);
  if (!frontEnd) {
    std::fprintf(stderr, "riverworks: cannot open the window: %s\n", error.c_str());
    return 1;
  }
#ifdef RW_WITH_AUDIO
  // Played sound, not a screenshot's frames. Without an audio device the mixer says so and the game
  // stays silent.
  if (line.screenshotFile.empty()) {
    // The backend goes in ahead of Boot, so the runtime starts with sound already in place.
    if (std::unique_ptr<engine::MixerAudioBackend> mixer = engine::MixerAudioBackend::Open()) {
      engine::Audio::SetBackend(std::move(mixer));
    }
  }
#endif
  engine::render::FrontEnd::RunOptions options;
  // An absent --seconds does not compare equal to 0.0 and passes 0 on as the time limit; only an
  // explicit 0 asks for a single frame.
  if (line.seconds == 0.0) {
    options.frames = 1;
  } else {
    options.seconds = line.seconds.value_or(0);
  }
  options.screenshot = line.screenshotFile;
  options.recordFrameTimes = line.frameTimes;
  if (!line.screenshotFile.empty()) options.fixedFrameTime = GameDriver::kFrameTime;
  engine::render::FrontEnd::Hooks hooks{[this](float seconds) { runtime_.Step(seconds); },
                                        [this](bool paused) { runtime_.Pause(paused); },
                                        [this](bool focused) { runtime_.Focus(focused); }};
  runtime_.Boot();
  engine::render::FrontEnd::Result result = frontEnd->Run(options, hooks);
  runtime_.Quit();
  // Dropped after Quit, so the runtime shuts down with its backend still set.
  engine::Audio::SetBackend(nullptr);
  if (line.frameTimes) std::fputs(FrameTimesSummary(result.frameSeconds, result.workSeconds).c_str(), stdout);
  if (!line.screenshotFile.empty() && !result.screenshotSaved) {
    std::fprintf(stderr, "riverworks: cannot write %s: %s\n", line.screenshotFile.c_str(),
                 result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace rw::app
