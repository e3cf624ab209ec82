#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace rw {

class EnvView;

// The scenery red dolphin: while locked it carries its own rewarded-ad offer ("ADSUnlockUI" with
// its button "ADSUnlockUI/btnUnlock"); the scenery view shows and hides it by scale. Its swimming
// and jumping belong to the actors' motion.
class RedDolphinProxy : public engine::Behaviour {
 public:
  static constexpr float SHOWN_SCALE = 1.25f;
  static constexpr float ENABLE_DURATION = 0.2f;

  void Awake() override;
  void SetView(EnvView* view, bool isUnlock);
  void Unlock();
  void SetToEnable(bool isEnable);
  void Recycle();

  bool isUnlock = false;

 private:
  void OnUnlockClick();

  EnvView* view = nullptr;
  engine::Ref<engine::GameObject> unlockUI;
  engine::Ref<engine::Button> btnUnlock;
};

}  // namespace rw
