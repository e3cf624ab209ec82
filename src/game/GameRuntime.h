#pragma once

#include <filesystem>

namespace rw {

// One run of the game over a preference store: boots the first scene, steps frames, and tears
// everything down again. The desktop program and the test harness both drive the game through it.
class GameRuntime {
 public:
  struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path storeFile;  // empty: the store lives in memory only
  };

  explicit GameRuntime(Options options);
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  // Opens the store and loads the first scene; the managers start on the first frame.
  void Boot();
  void Step(float seconds);
  // The application's notifications, as the phone delivers them.
  void Pause(bool paused);
  void Focus(bool focused);
  // Quits as the player does (saving), then drops every object and singleton.
  void Quit();
  // Drops everything without saving, as a killed process does.
  void Kill();
  bool booted() const { return booted_; }

 private:
  void TearDown();

  Options options_;
  bool booted_ = false;
};

}  // namespace rw
