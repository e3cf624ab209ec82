#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/BroadcastCallBack.h"
#include "framework/SendType.h"
#include "game/GameRuntime.h"
#include "harness/TempDataDir.h"

namespace rw::test {

// Boots the real game from data/ over a temporary preference store, with a fake wall clock and
// a fixed frame time, and records every bus message and log line.
class GameHarness {
 public:
  struct Options {
    // 2026-12-18 10:00:00 UTC.
    int64_t startUtcSeconds = 1797588000;
    int64_t utcOffsetSeconds = 0;
    float frameTime = 1.0f / 60.0f;
    bool boot = true;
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

  // Opens the store, loads the first scene and runs the first frame, in which the game starts.
  void Boot();
  void Step(int frames = 1);
  void RunSeconds(double seconds);
  // The app goes to the background for `awaySeconds` of wall-clock time, then comes back.
  void Pause(double awaySeconds);
  void Focus(bool focused);
  // Quits as a player does (saving), then boots again over the same store.
  void Restart();
  // The process dies without saving; the game boots again over what the store last saved.
  void KillAndBoot();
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

  engine::FakeClock& clock() { return *clock_; }
  const std::filesystem::path& storeFile() const { return storeFile_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  const std::vector<Message>& messages() const { return messages_; }
  std::vector<Message> MessagesOf(SendType type) const;
  int CountOf(SendType type) const;
  // Ids of the recorded messages in order, restricted to `types`.
  std::vector<SendType> Sequence(const std::vector<SendType>& types) const;
  void ClearMessages() { messages_.clear(); }

  engine::CapturingLogSink& log() { return *log_; }

 private:
  void RecordMessages();

  Options options_;
  engine::test::TempDataDir tempDir_;
  std::filesystem::path storeFile_;
  std::filesystem::path dataDir_;
  std::shared_ptr<engine::FakeClock> clock_;
  std::unique_ptr<engine::CapturingLogSink> log_;
  std::unique_ptr<GameRuntime> runtime_;
  std::vector<Message> messages_;
};

}  // namespace rw::test
