// Plays the game frame by frame at a fixed frame time over a fake wall clock: the headless program
// and the test harness both drive the game through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "game/GameRuntime.h"

namespace rw {

class GameDriver {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  struct Options {
    GameRuntime::Options runtime;
    // Where the wall clock starts; it then moves with the frames and the pauses only.
    int64_t startUtcMicroseconds = 0;
    int64_t utcOffsetSeconds = 0;
    float frameTime = kFrameTime;
    // Called on every boot once the store is open and the first scene loaded, before its first frame.
    std::function<void()> booted;
    // Called after every frame.
    std::function<void()> frameDone;
  };

  // Installs the driver's clock as the wall clock until the driver goes.
  explicit GameDriver(Options options);
  // Drops the game without saving, as a killed process does, and gives the system clock back.
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Opens the store, loads the first scene and runs the first frame, in which the game starts.
  void Boot();
  void Step(int64_t frames = 1);
  void RunSeconds(double seconds);
  // The app goes to the background for `awaySeconds` of wall-clock time, then comes back.
  void Pause(double awaySeconds);
  // The app goes to the background and the phone kills it there after `awaySeconds`; the game
  // boots again over what the store holds.
  void KillInBackground(double awaySeconds);
  void Focus(bool focused);
  // Quits as a player does (saving), then boots again over the same store.
  void Restart();
  // The process dies without saving; the game boots again over what the store last saved.
  void KillAndBoot();
  // Quits as a player does: the game saves, then everything is dropped.
  void Quit();
  // Taps the control at `path` under its window ("MainWindow/BG/btnCollect") through the input and
  // the event system, running the frames the tap takes; false, with no frame run, when the control
  // is not on screen.
  bool Tap(const std::string& path);
  // A one-finger drag across the screen (pixels from the bottom left): down at `from`, moving evenly
  // to `to` over `seconds`, up at `to` in the frame after (see ScreenGesture).
  void Drag(engine::Vector2 from, engine::Vector2 to, double seconds);
  // The mouse wheel turned by `notches` during one frame.
  void Wheel(float notches);

  bool booted() const { return runtime_.booted(); }
  // Frames run since the driver was made, over every boot.
  int64_t frames() const { return frames_; }
  float frameTime() const { return options_.frameTime; }
  engine::FakeClock& clock() { return *clock_; }

 private:
  Options options_;
  std::shared_ptr<engine::FakeClock> clock_;
  GameRuntime runtime_;
  int64_t frames_ = 0;
};

}  // namespace rw
