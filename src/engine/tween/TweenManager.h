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
  // Holds the list in place while it is walked: tweens ended meanwhile leave it only once the
  // outermost walk is over, so the walk may go by index and raw pointer. Only a walk that met an
  // ended tween, or ended one, sweeps the list; one ended behind a walk is met by the next.
  class WalkScope {
   public:
    explicit WalkScope(TweenManager& manager) : manager_(manager) { ++manager_.walking_; }
    ~WalkScope() {
      if (--manager_.walking_ == 0 && manager_.ended_) manager_.Sweep();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

   private:
    TweenManager& manager_;
  };

  // Makes sure the manager runs on the current scene.
  void Sync();
  void RunFrame() override;
  // Kills, from the tweens in the list now, those `pick` chooses; returns how many.
  template <class Pick>
  int KillWhere(Pick pick, bool complete);
  // Drops the tweens that are over from the list.
  void Sweep();
  static bool Running(const Tween& tween);

  std::vector<TweenPtr> tweens_;
  int walking_ = 0;
  bool ended_ = false;  // the list holds a tween a walk has found ended
};

}  // namespace engine
