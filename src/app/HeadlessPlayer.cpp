#include "app/HeadlessPlayer.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/NumberText.h"
#include "framework/CurrencyMgr.h"
#include "framework/ScreenGesture.h"
#include "framework/ScreenTap.h"
#include "world/WorldMgr.h"

namespace rw::app {

namespace {

// Exactly `count` numbers, separated by blanks, read with the en-US rules.
bool ReadNumbers(const std::string& text, std::size_t count, std::vector<double>& numbers) {
  numbers.clear();
  std::istringstream words(text);
  std::string word;
  double value = 0;
  while (words >> word) {
    if (!engine::TryParseDouble(word, value)) return false;
    numbers.push_back(value);
  }
  return numbers.size() == count;
}

}  // namespace

HeadlessPlayer::HeadlessPlayer(GameRuntime& runtime) : runtime_(runtime) {
  engine::SystemClock system;
  int64_t now = system.UtcMicroseconds();
  clock_ = std::make_shared<engine::FakeClock>(now, system.LocalOffsetSeconds(now / 1000000));
  engine::Clock::Set(clock_);
}

HeadlessPlayer::~HeadlessPlayer() { engine::Clock::Set(nullptr); }

void HeadlessPlayer::Boot() {
  runtime_.Boot();
  RunFrames(1);
}

void HeadlessPlayer::Run(double seconds) { RunFrames(std::llround(seconds / kFrameTime)); }

void HeadlessPlayer::RunFrames(int64_t count) {
  int64_t end = frames_ + count;
  while (frames_ < end) {
    clock_->AdvanceSeconds(kFrameTime);
    runtime_.Step(kFrameTime);
    ++frames_;
    if (frames_ >= nextStatusFrame_) {
      PrintStatus();
      nextStatusFrame_ += kFramesPerStatus;
    }
  }
}

void HeadlessPlayer::PrintStatus() const {
  if (!runtime_.booted()) return;
  const WorldMgr& world = WorldMgr::Instance();
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  std::printf("[%s s] world %d  gold %s  income/s %s\n", engine::Format("{0:0}", Played()).c_str(),
              world.m_curWorldID, engine::DoubleToText(wallet.Gold()).c_str(),
              engine::DoubleToText(world.SecondIncome()).c_str());
  std::fflush(stdout);
}

bool HeadlessPlayer::RunScript(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') continue;
    std::string rest;
    std::getline(words >> std::ws, rest);
    double seconds = 0;
    std::vector<double> numbers;
    if (command == "run" && engine::TryParseDouble(rest, seconds)) {
      Run(seconds);
    } else if (command == "pause" && engine::TryParseDouble(rest, seconds)) {
      runtime_.Pause(true);
      // The phone sleeps: the wall clock moves, no frame runs.
      clock_->AdvanceSeconds(seconds);
      runtime_.Pause(false);
    } else if (command == "tap" && !rest.empty()) {
      if (runtime_.booted() && ScreenTap::Tap(rest)) {
        Run(ScreenTap::kFrames * kFrameTime);
      } else {
        std::printf("tap %s: nothing is there\n", rest.c_str());
      }
    } else if (command == "drag" && ReadNumbers(rest, 5, numbers)) {
      ScreenGesture::Drag({static_cast<float>(numbers[0]), static_cast<float>(numbers[1])},
                          {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])}, numbers[4],
                          kFrameTime, [this] { Run(kFrameTime); });
    } else if (command == "wheel" && ReadNumbers(rest, 1, numbers)) {
      ScreenGesture::Wheel(static_cast<float>(numbers[0]), [this] { Run(kFrameTime); });
    } else if (command == "restart") {
      runtime_.Quit();
      Boot();
    } else if (command == "quit") {
      break;
    } else {
      std::fprintf(stderr, "script line %d: cannot read \"%s\"\n", number, line.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace rw::app
