/*
 * Runs a GameRuntime in fixed steps over a fake clock. Step moves the clock first and the runtime
 * second, and timed runs, taps, drags and wheel turns all end in such steps. Boot runs one step
 * itself, and every restart goes through Boot again.
 */
#include "game/GameDriver.h"

#include <cmath>

#include "framework/ScreenGesture.h"
#include "framework/ScreenTap.h"

namespace rw {

GameDriver::GameDriver(Options options)
    : options_(std::move(options)),
      clock_(std::make_shared<engine::FakeClock>(options_.startUtcMicroseconds, options_.utcOffsetSeconds)),
      runtime_(options_.runtime) {
  engine::Clock::Set(clock_);
}

GameDriver::~GameDriver() {
  // Kill leaves the runtime not booted, so its own destructor will not quit and save; it runs
  // while the fake clock is still installed.
  runtime_.Kill();
  engine::Clock::Set(nullptr);
}

void GameDriver::Boot() {
  runtime_.Boot();
  if (options_.booted) options_.booted();
  Step();
}

void GameDriver::Step(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) {
    clock_->AdvanceSeconds(options_.frameTime);
    runtime_.Step(options_.frameTime);
    ++frames_;
    if (options_.frameDone) options_.frameDone();
  }
}

// Rounds to whole frames: at 1/60 s, 0.5 s gives 30 frames and 0.008 s gives none.
void GameDriver::RunSeconds(double seconds) { Step(std::llround(seconds / options_.frameTime)); }

void GameDriver::Pause(double awaySeconds) {
  runtime_.Pause(true);
  // The phone sleeps: the wall clock moves, no frame runs.
  clock_->AdvanceSeconds(awaySeconds);
  runtime_.Pause(false);
}

void GameDriver::KillInBackground(double awaySeconds) {
  runtime_.Pause(true);
  clock_->AdvanceSeconds(awaySeconds);
  KillAndBoot();
}

void GameDriver::Focus(bool focused) { runtime_.Focus(focused); }

void GameDriver::Restart() {
  runtime_.Quit();
  Boot();
}

void GameDriver::KillAndBoot() {
  runtime_.Kill();
  Boot();
}

void GameDriver::Quit() { runtime_.Quit(); }

bool GameDriver::Tap(const std::string& path) {
  if (!runtime_.booted() || !ScreenTap::Tap(path)) return false;
  Step(ScreenTap::kFrames);
  return true;
}

void GameDriver::Drag(engine::Vector2 from, engine::Vector2 to, double seconds) {
  ScreenGesture::Drag(from, to, seconds, options_.frameTime, [this] { Step(); });
}

void GameDriver::Wheel(float notches) {
  ScreenGesture::Wheel(notches, [this] { Step(); });
}

}  // namespace rw
