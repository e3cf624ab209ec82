// The gold dolphin of a lock world's harbour: a tow boat hired for a while with a rewarded ad, which
// takes lock boats before the tow boats while its hire runs.
#pragma once

#include "actors/boats/PullBoatProxy.h"
#include "engine/ui/Button.h"

namespace rw {

// It has no models by rank and takes no upgrade message. Its ad button ("ADSUnlockUI") shows while
// it is not hired; when the hire ends the button comes back at the end of its next return home, or
// when its harbour binds it again.
class GoldDolphinProxy : public PullBoatProxy {
 public:
  void Awake() override;

  void SetBackPoint(engine::Transform* back, engine::Transform* out, engine::Transform* toBack) override;
  // As a tow boat's, with its waves left as they are.
  void SetTargetBoat(LadderBoatProxy* boat) override { Approach(boat); }

  // The harbour binds it with the world's hire flag.
  void SetInUse(bool inUse);
  // The hire's countdown starts or ends.
  void Use(bool enable);
  bool InUse() const { return inUse; }

 protected:
  void ShowWave(bool shown) override;
  void OnBackHome() override;

 private:
  void OnUseClick();
  void SuccessAD();
  void ShowUnlock(bool shown);

  bool inUse = false;
  engine::Ref<engine::GameObject> unlockGO;
  engine::Ref<engine::Button> btnUse;
  engine::Ref<engine::GameObject> fxWave2;
};

}  // namespace rw
