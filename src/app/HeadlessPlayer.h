#pragma once

#include <cstdint>
#include <istream>
#include <memory>

#include "engine/core/Clock.h"
#include "game/GameRuntime.h"

namespace rw::app {

// Plays the game without a window at a fixed frame time, as fast as the machine allows, and
// prints one status line per in-game minute and one at the end. Its wall clock starts at the
// real time and then moves with the frames, so days and time away follow the game's time.
class HeadlessPlayer {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessPlayer(GameRuntime& runtime);
  ~HeadlessPlayer();

  // Boots the game and runs its first frame, in which it starts.
  void Boot();
  void Run(double seconds);
  // Plays the commands of a script; false when a command is not understood.
  bool RunScript(std::istream& script);
  void PrintStatus() const;

 private:
  GameRuntime& runtime_;
  std::shared_ptr<engine::FakeClock> clock_;
  void RunFrames(int64_t count);
  double Played() const { return static_cast<double>(frames_) * kFrameTime; }

  int64_t frames_ = 0;
  int64_t nextStatusFrame_ = kFramesPerStatus;
  static constexpr int64_t kFramesPerStatus = 60 * 60;
};

}  // namespace rw::app
