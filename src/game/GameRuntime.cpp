/*
 * Carries one run of the game from opening the store to closing it, with booted_ guarding both
 * ends. Boot does nothing when already booted, Quit and Kill nothing when not, and both of these
 * end in TearDown.
 */
#include "game/GameRuntime.h"

#include "engine/core/LogFile.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "game/FirstScene.h"

namespace rw {

GameRuntime::GameRuntime(Options options) : options_(std::move(options)) {}

GameRuntime::~GameRuntime() {
  // After Kill or Quit the flag is false, so only a run still open quits here.
  if (booted_) Quit();
}

void GameRuntime::Boot() {
  if (booted_) return;
  engine::Resources::SetDataDirectory(options_.dataDir);
  if (options_.storeFile.empty()) {
    engine::PlayerPrefs::OpenInMemory();
  } else {
    engine::PlayerPrefs::Open(options_.storeFile);
  }
  engine::Time::Reset();
  LoadFirstScene();
  booted_ = true;
}

void GameRuntime::Step(float seconds) {
  engine::Scene::Current().Step(seconds);
  engine::EventLog::Flush();
  engine::LogFile::FlushAll();
}

void GameRuntime::Pause(bool paused) {
  engine::Scene::Current().SendApplicationPause(paused);
  // The phone may end a paused app without a word.
  if (paused) engine::LogFile::FlushAll();
}

void GameRuntime::Focus(bool focused) { engine::Scene::Current().SendApplicationFocus(focused); }

void GameRuntime::Quit() {
  if (!booted_) return;
  // Sent before TearDown, because Launch answers it by asking for a save, which needs live objects
  // and an open store.
  engine::Scene::Current().SendApplicationQuit();
  TearDown();
}

void GameRuntime::Kill() {
  if (!booted_) return;
  TearDown();
}

void GameRuntime::TearDown() {
  // The scene is dropped on both sides of the singleton reset, so whatever the reset puts into a
  // scene goes too. The store closes last and stays open throughout.
  engine::Scene::DestroyCurrent();
  engine::SingletonRegistry::ResetAll();
  engine::Scene::DestroyCurrent();
  engine::PlayerPrefs::Close();
  booted_ = false;
}

}  // namespace rw
