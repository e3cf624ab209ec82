#include "harness/GameHarness.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "framework/ScreenGesture.h"
#include "framework/ScreenTap.h"
#include "framework/Send.h"

#ifndef RW_TEST_DATA_DIR
#define RW_TEST_DATA_DIR "data"
#endif

namespace rw::test {

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options) {
  storeFile_ = tempDir_.path() / "prefs.db";
  dataDir_ = RW_TEST_DATA_DIR;

  clock_ = std::make_shared<engine::FakeClock>(options_.startUtcSeconds * 1000000, options_.utcOffsetSeconds);
  engine::Clock::Set(clock_);
  engine::Log::SetConsoleLevel(engine::LogType::Error);
  log_ = std::make_unique<engine::CapturingLogSink>();
  engine::Random::InitState(1);
  engine::Screen::Reset();
  engine::Device::Reset();
  runtime_ = std::make_unique<GameRuntime>(GameRuntime::Options{dataDir_, storeFile_});
  if (options_.boot) Boot();
}

GameHarness::~GameHarness() {
  runtime_->Kill();
  runtime_.reset();
  engine::Clock::Set(nullptr);
}

void GameHarness::RecordMessages() {
  for (int id = 1; id <= 168; ++id) {
    auto type = static_cast<SendType>(id);
    Send::RegisterMsg(type, BroadcastCallBack(this, reinterpret_cast<const void*>(static_cast<intptr_t>(id)),
                                              [this, type](const MsgArgs& args) {
                                                messages_.push_back({type, args});
                                              }));
  }
}

void GameHarness::Boot() {
  runtime_->Boot();
  RecordMessages();
  Step();
}

void GameHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_->AdvanceSeconds(options_.frameTime);
    runtime_->Step(options_.frameTime);
  }
}

void GameHarness::RunSeconds(double seconds) {
  Step(static_cast<int>(std::lround(seconds / options_.frameTime)));
}

void GameHarness::Pause(double awaySeconds) {
  runtime_->Pause(true);
  clock_->AdvanceSeconds(awaySeconds);
  runtime_->Pause(false);
}

void GameHarness::Focus(bool focused) { runtime_->Focus(focused); }

void GameHarness::Restart() {
  runtime_->Quit();
  Boot();
}

void GameHarness::KillAndBoot() {
  runtime_->Kill();
  Boot();
}

void GameHarness::Quit() { runtime_->Quit(); }

bool GameHarness::Tap(const std::string& path) {
  if (!ScreenTap::Tap(path)) return false;
  Step(ScreenTap::kFrames);
  return true;
}

void GameHarness::Drag(engine::Vector2 from, engine::Vector2 to, double seconds) {
  ScreenGesture::Drag(from, to, seconds, options_.frameTime, [this] { Step(); });
}

void GameHarness::Wheel(float notches) {
  ScreenGesture::Wheel(notches, [this] { Step(); });
}

std::vector<GameHarness::Message> GameHarness::MessagesOf(SendType type) const {
  std::vector<Message> found;
  for (const Message& m : messages_) {
    if (m.type == type) found.push_back(m);
  }
  return found;
}

int GameHarness::CountOf(SendType type) const { return static_cast<int>(MessagesOf(type).size()); }

std::vector<SendType> GameHarness::Sequence(const std::vector<SendType>& types) const {
  std::vector<SendType> sequence;
  for (const Message& m : messages_) {
    for (SendType t : types) {
      if (m.type == t) sequence.push_back(m.type);
    }
  }
  return sequence;
}

}  // namespace rw::test
