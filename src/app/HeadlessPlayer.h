#pragma once

#include <vector>

#include "app/Script.h"
#include "game/GameDriver.h"
#include "game/GameRuntime.h"

namespace rw::app {

// Plays the game without a window at the fixed frame time, as fast as the machine allows, and
// prints one status line per in-game minute and one at the end. Its wall clock starts at the
// real time and then moves with the frames, so days and time away follow the game's time.
class HeadlessPlayer {
 public:
  explicit HeadlessPlayer(const GameRuntime::Options& runtime);

  // Boots the game and runs its first frame, in which it starts.
  void Boot();
  void Run(double seconds);
  // Plays the commands in order, up to the first quit.
  void Play(const std::vector<ScriptCommand>& script);
  void PrintStatus() const;
  // Quits as the player does, saving.
  void Quit() { driver_.Quit(); }

 private:
  static constexpr int64_t kFramesPerStatus = 60 * 60;

  static GameDriver::Options DriverOptions(const GameRuntime::Options& runtime, HeadlessPlayer& player);
  double Played() const { return static_cast<double>(driver_.frames()) * driver_.frameTime(); }

  GameDriver driver_;
};

}  // namespace rw::app
