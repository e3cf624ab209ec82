#pragma once

#include "app/CommandLine.h"
#include "game/GameRuntime.h"

namespace rw::app {

// Plays the game in the desktop window: real frame times, the mouse as the finger, until the
// window closes or --seconds runs out. With --screenshot the frames take the fixed headless frame
// time and the last one is written as a PNG.
class WindowPlayer {
 public:
  // True when the front end can open a window here.
  static bool Available();

  explicit WindowPlayer(GameRuntime& runtime) : runtime_(runtime) {}
  // The program's exit code: 0, or 1 when the window or the screenshot failed.
  int Run(const CommandLine& line);

 private:
  GameRuntime& runtime_;
};

}  // namespace rw::app
