#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "framework/BroadcastCallBack.h"
#include "framework/SendType.h"
#include "game/GameDriver.h"
#include "harness/PlayRecorder.h"
#include "harness/TempDataDir.h"

namespace rw::test {

// Boots the real game from data/ over a temporary preference store, with a fake wall clock and
// a fixed frame time, and records every bus message, log line, sound, haptic and analytics event.
class GameHarness {
 public:
  struct Options {
    // 2026-12-18 10:00:00 UTC.
    int64_t startUtcSeconds = 1797588000;
    int64_t utcOffsetSeconds = 0;
    float frameTime = GameDriver::kFrameTime;
    bool boot = true;
    // Fields laid over the shipped SDK settings asset for every boot of this harness; null keeps
    // the shipped asset.
    nlohmann::json sdkSettings = nullptr;
  };

  struct Message {
    SendType type;
    MsgArgs args;
  };

  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Playing, as GameDriver does it.
  void Boot() { driver_->Boot(); }
  void Step(int frames = 1) { driver_->Step(frames); }
  void RunSeconds(double seconds) { driver_->RunSeconds(seconds); }
  void Pause(double awaySeconds) { driver_->Pause(awaySeconds); }
  void Focus(bool focused) { driver_->Focus(focused); }
  void Restart() { driver_->Restart(); }
  void KillAndBoot() { driver_->KillAndBoot(); }
  void Quit() { driver_->Quit(); }
  bool Tap(const std::string& path) { return driver_->Tap(path); }
  // Taps a window control in hand, where its path is not unique (the rows of a window's list).
  bool Tap(const engine::Transform* control);
  void Drag(engine::Vector2 from, engine::Vector2 to, double seconds) { driver_->Drag(from, to, seconds); }
  void Wheel(float notches) { driver_->Wheel(notches); }

  engine::FakeClock& clock() { return driver_->clock(); }
  const std::filesystem::path& storeFile() const { return storeFile_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  const std::vector<Message>& messages() const { return messages_; }
  std::vector<Message> MessagesOf(SendType type) const;
  int CountOf(SendType type) const;
  // Ids of the recorded messages in order, restricted to `types`.
  std::vector<SendType> Sequence(const std::vector<SendType>& types) const;
  void ClearMessages() { messages_.clear(); }

  engine::CapturingLogSink& log() { return *log_; }

  // Taps the object of the 3D scene at `worldPath` ("Dam/Floor0/UI") where its collider shows on
  // the screen, through the main camera and the input, running the frames the tap takes; false,
  // with no frame run, when it does not show (see ObjectTap).
  bool TapObject(const std::string& worldPath);
  bool TapObject(const engine::Transform* target);
  // The app goes to the background and the phone kills it there after `awaySeconds`; the game
  // boots again over what the store holds.
  void KillInBackground(double awaySeconds) { driver_->KillInBackground(awaySeconds); }

  // Sounds, haptics and analytics events since the harness was made or last cleared.
  PlayRecorder& played() { return played_; }

 private:
  void RecordMessages();

  Options options_;
  engine::test::TempDataDir tempDir_;
  std::filesystem::path storeFile_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::CapturingLogSink> log_;
  std::unique_ptr<GameDriver> driver_;
  std::vector<Message> messages_;
  PlayRecorder played_;
};

}  // namespace rw::test
