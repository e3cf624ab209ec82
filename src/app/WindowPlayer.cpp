#include "app/WindowPlayer.h"

#include <cstdio>

#include "engine/render/FrontEnd.h"
#include "game/GameDriver.h"

namespace rw::app {

bool WindowPlayer::Available() { return engine::render::Window::DisplayAvailable(); }

int WindowPlayer::Run(const CommandLine& line) {
  std::string error;
  std::unique_ptr<engine::render::FrontEnd> frontEnd = engine::render::FrontEnd::Open({}, error);
  if (!frontEnd) {
    std::fprintf(stderr, "riverworks: cannot open the window: %s\n", error.c_str());
    return 1;
  }
  engine::render::FrontEnd::RunOptions options;
  if (line.seconds == 0.0) {
    options.frames = 1;
  } else {
    options.seconds = line.seconds.value_or(0);
  }
  options.screenshot = line.screenshotFile;
  if (!line.screenshotFile.empty()) options.fixedFrameTime = GameDriver::kFrameTime;
  engine::render::FrontEnd::Hooks hooks{[this](float seconds) { runtime_.Step(seconds); },
                                        [this](bool paused) { runtime_.Pause(paused); },
                                        [this](bool focused) { runtime_.Focus(focused); }};
  runtime_.Boot();
  engine::render::FrontEnd::Result result = frontEnd->Run(options, hooks);
  runtime_.Quit();
  if (!line.screenshotFile.empty() && !result.screenshotSaved) {
    std::fprintf(stderr, "riverworks: cannot write %s: %s\n", line.screenshotFile.c_str(),
                 result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace rw::app
