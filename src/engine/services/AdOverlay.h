// The full-screen ad on screen: a dark overlay naming the ad with its seconds left and a close
// button, drawn by the window like any overlay canvas.
#pragma once

#include "engine/scene/Object.h"

namespace engine {

class AdMediationService;
class GameObject;
class Text;

class AdOverlay {
 public:
  static constexpr const char* kTemplate = "ui/Prefab/AdOverlay";

  // Built from its template over every other canvas; without the template the ad still plays,
  // unseen.
  explicit AdOverlay(AdMediationService& service);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  void Refresh(float secondsLeft);
  GameObject* root() const { return root_.get(); }

 private:
  Ref<GameObject> root_;
  Ref<Text> time_;
  int shownSeconds_ = -1;
};

}  // namespace engine
