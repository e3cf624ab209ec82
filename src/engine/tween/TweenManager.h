#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Runs the tweens of the current scene. On first use in a scene it hooks a frame service on it
// that advances every tween by the frame's scaled or real time; when the scene has been replaced
// it drops the old scene's tweens (without callbacks) and hooks itself on the new one. It is a
// registered singleton, so a teardown of the game drops every tween.
//
// Tweens added while the tweens are being advanced (from callbacks) start moving in the next frame;
// tweens killed or completed from callbacks are skipped for the rest of the frame.
class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Instance();

  void Add(TweenPtr tween);
  // Kills the tweens found by `target` (none for a null target); returns how many.
  int KillAll(const void* target, bool complete);
  int KillAll();
  int Count();
  bool IsTweening(const void* target);

 private:
  // Makes sure the manager runs on the current scene.
  void Sync();
  void Update();
  void Sweep();
  static bool Running(const TweenPtr& tween);

  std::vector<TweenPtr> tweens_;
  uint64_t sceneSerial_ = 0;
  std::shared_ptr<char> hook_;  // the frame service of this manager runs while this lives
  bool updating_ = false;
};

}  // namespace engine
