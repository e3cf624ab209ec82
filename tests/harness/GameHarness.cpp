/*
 * Wires a game driver to a temporary store, a captured log, a fake start time and a fixed random
 * seed, and collects the bus messages in one list. The constructor settles the paths and the
 * engine's global state before it creates the driver, whose booted hook subscribes the recorder.
 * Taps are handed to the tap helpers and then played out by stepping frames. The message queries
 * filter the one list, which grows until it is cleared.
 */
#include "harness/GameHarness.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "framework/ScreenTap.h"
#include "framework/Send.h"
#include "harness/ObjectTap.h"

#ifndef RW_TEST_DATA_DIR
// Used when the build defines no directory; being relative, it is resolved against the working
// directory of the test process.
#define RW_TEST_DATA_DIR "data"
#endif

namespace rw::test {
namespace {

// A data directory under `root` that links to every shipped entry but the SDK settings folder, which
// holds the shipped asset with `changes` merged over it.
std::filesystem::path DataWithSdkSettings(const std::filesystem::path& root, const nlohmann::json& changes) {
  const std::filesystem::path shipped = RW_TEST_DATA_DIR;
  const std::filesystem::path data = root / "data";
  std::filesystem::create_directories(data / "SDKBundle");
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    // The link target is made absolute because a relative one would be resolved from the folder
    // that holds the link, not from the working directory.
    if (entry.path().filename() != "SDKBundle")
      std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                      data / entry.path().filename());
  }
  std::ifstream in(shipped / "SDKBundle" / "Settings.json");
  nlohmann::json asset = nlohmann::json::parse(in);
  // Follows JSON merge patch rules: nested objects are merged field by field, arrays are replaced
  // whole, and a null in `changes` removes the field.
  asset.merge_patch(changes);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anyone reads the directory.
  std::ofstream(data / "SDKBundle" / "Settings.json") << asset.dump(2);
  return data;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options) {
  storeFile_ = tempDir_.path() / "prefs.db";
  dataDir_ = options_.sdkSettings.is_null() ? std::filesystem::path(RW_TEST_DATA_DIR)
                                            : DataWithSdkSettings(tempDir_.path(), options_.sdkSettings);

  engine::Log::SetConsoleLevel(engine::LogType::Error);
  log_ = std::make_unique<engine::CapturingLogSink>();
  // Seed, screen and device are global, so they are reset before the driver exists; otherwise a
  // test would inherit what an earlier one in the same process left.
  engine::Random::InitState(1);
  engine::Screen::Reset();
  engine::Device::Reset();
  GameDriver::Options driving;
  driving.runtime = {dataDir_, storeFile_};
  // The default 1797588000 seconds become 1797588000000000 microseconds, which needs the 64-bit
  // type.
  driving.startUtcMicroseconds = options_.startUtcSeconds * 1000000;
  driving.utcOffsetSeconds = options_.utcOffsetSeconds;
  driving.frameTime = options_.frameTime;
  driving.booted = [this] { RecordMessages(); };
  driver_ = std::make_unique<GameDriver>(std::move(driving));
  if (options_.boot) Boot();
}

// `messages_` and `played_` are declared after `driver_` and would be destroyed before it.
// Resetting the driver here lets the game shut down while its callbacks still have live members to
// write to.
GameHarness::~GameHarness() { driver_.reset(); }

void GameHarness::RecordMessages() {
  // Ids run from 1 to kLastSendType inclusive, so a type numbered beyond that constant would go
  // unrecorded. The id cast to a pointer is never dereferenced here; it gives each callback a
  // distinct pair with `this`.
  for (int id = 1; id <= static_cast<int>(kLastSendType); ++id) {
    auto type = static_cast<SendType>(id);
    Send::RegisterMsg(type, BroadcastCallBack(this, reinterpret_cast<const void*>(static_cast<intptr_t>(id)),
                                              [this, type](const MsgArgs& args) {
                                                messages_.push_back({type, args});
                                              }));
  }
}

bool GameHarness::Tap(const engine::Transform* control) {
  // Frames run only once the tap has been accepted; a game that is not booted or a refused tap
  // leaves time where it was.
  if (!driver_->booted() || !ScreenTap::Tap(control)) return false;
  Step(ScreenTap::kFrames);
  return true;
}

bool GameHarness::TapObject(const std::string& worldPath) {
  if (!driver_->booted() || !ObjectTap::Tap(worldPath)) return false;
  Step(ScreenTap::kFrames);
  return true;
}

bool GameHarness::TapObject(const engine::Transform* target) {
  if (!driver_->booted() || !ObjectTap::Tap(target)) return false;
  Step(ScreenTap::kFrames);
  return true;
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
    // Order comes from the recording, not from `types`. A type listed twice in `types` puts each
    // of its messages into the result twice.
    for (SendType t : types) {
      if (m.type == t) sequence.push_back(m.type);
    }
  }
  return sequence;
}

}  // namespace rw::test
