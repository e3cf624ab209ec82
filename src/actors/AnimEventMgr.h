// The relay of animation clip events to the hooks of the behaviours that react to them.
#pragma once

#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Behaviour.h"
#include "world/CallbackList.h"

namespace rw {

// Sits beside an animator: each event its clips raise calls the hook of that name (subscribers add
// themselves with their own object as owner) or acts on this object itself. A hook without
// subscribers does nothing, and so does an event of no known name.
class AnimEventMgr : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  CallbackList<> drinkFinish;
  CallbackList<> handFinish;
  CallbackList<> darkDown;
  CallbackList<> darkOver;
  CallbackList<> gachaOpen;
  CallbackList<> changeRestAction;
  CallbackList<> eventFinish;
  CallbackList<> sleepFinish;
  CallbackList<> cutTreeOnceAction;
  CallbackList<> hitAction;
  CallbackList<> fishAction;
  CallbackList<> shadowFishFinish;
  CallbackList<> jumpTake;
  CallbackList<> jumpFinish;
  CallbackList<> belugaEndFinish;
  CallbackList<> belugaTapFX;
  CallbackList<> sandWaterFX;

  void DrinkFinish() { drinkFinish(); }
  void HandRecycle() { handFinish(); }
  void DarkDown() { darkDown(); }
  void DarkOver() { darkOver(); }
  void GachaOpen() { gachaOpen(); }
  void ChangeRestMode() { changeRestAction(); }
  void EventAnimFinish() { eventFinish(); }
  void SleepFinish() { sleepFinish(); }
  void CutTreeOnce() { cutTreeOnceAction(); }
  void HammerHit() { hitAction(); }
  void CreateFish() { fishAction(); }
  void ShadowFishFinish() { shadowFishFinish(); }
  void JumpTake() { jumpTake(); }
  void JumpFinish() { jumpFinish(); }
  void BelugaEndFinish() { belugaEndFinish(); }
  void BelugaTapFX() { belugaTapFX(); }
  void SandWaterFX() { sandWaterFX(); }
  // Ends a floating money text: its object goes back to the pool, under the pool's root.
  void MoneyTextFinish();
  // Ends a fade-out effect: its object is deactivated.
  void FadeOutFinish();

  void OnAnimationEvent(const std::string& name) override;
};

}  // namespace rw
