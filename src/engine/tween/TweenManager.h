#pragma once

#include <memory>
#include <vector>

#include "engine/scene/FrameService.h"
#include "engine/tween/Tween.h"

namespace engine {

// Runs the tweens of the current scene. On first use in a scene it hooks itself on it as a frame
// service that advances every tween by the frame's scaled or real time; when the scene has been
// replaced it drops the old scene's tweens (without callbacks) and hooks itself on the new one. It
// is a registered singleton, so a teardown of the game drops every tween.
//
// Tweens added while the tweens are being advanced (from callbacks) start moving in the next frame;
// tweens killed or completed from callbacks are skipped for the rest of the frame.
class TweenManager : private FrameService {
 public:
  TweenManager() = default;
  ~TweenManager() override;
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
  void RunFrame() override;
  void Sweep();
  static bool Running(const TweenPtr& tween);

  std::vector<TweenPtr> tweens_;
  bool updating_ = false;
};

}  // namespace engine
