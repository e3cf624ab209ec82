/*
 * Turns the name of an animation event into a member call by searching a constant table from the
 * top. Most of the methods only fire a callback list; the two defined here act on the object that
 * carries the component.
 */
#include "actors/AnimEventMgr.h"

#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"

namespace rw {

RW_REGISTER_COMPONENT(AnimEventMgr);

namespace {

struct EventMethod {
  std::string_view name;
  void (AnimEventMgr::*method)();
};

// The names are those the clips raise, and they differ from some hooks: "HammerHit" fires
// hitAction. A new event needs a row here, or it is silently ignored.
constexpr EventMethod kEvents[] = {
    {"DrinkFinish", &AnimEventMgr::DrinkFinish},
    {"HandRecycle", &AnimEventMgr::HandRecycle},
    {"DarkDown", &AnimEventMgr::DarkDown},
    {"DarkOver", &AnimEventMgr::DarkOver},
    {"GachaOpen", &AnimEventMgr::GachaOpen},
    {"ChangeRestMode", &AnimEventMgr::ChangeRestMode},
    {"EventAnimFinish", &AnimEventMgr::EventAnimFinish},
    {"SleepFinish", &AnimEventMgr::SleepFinish},
    {"CutTreeOnce", &AnimEventMgr::CutTreeOnce},
    {"HammerHit", &AnimEventMgr::HammerHit},
    {"CreateFish", &AnimEventMgr::CreateFish},
    {"ShadowFishFinish", &AnimEventMgr::ShadowFishFinish},
    {"JumpTake", &AnimEventMgr::JumpTake},
    {"JumpFinish", &AnimEventMgr::JumpFinish},
    {"BelugaEndFinish", &AnimEventMgr::BelugaEndFinish},
    {"BelugaTapFX", &AnimEventMgr::BelugaTapFX},
    {"SandWaterFX", &AnimEventMgr::SandWaterFX},
    {"MoneyTextFinish", &AnimEventMgr::MoneyTextFinish},
    {"FadeOutFinish", &AnimEventMgr::FadeOutFinish},
};

}  // namespace

void AnimEventMgr::MoneyTextFinish() { ObjectPool::Instance().Recycle(gameObject(), true); }

void AnimEventMgr::FadeOutFinish() { gameObject()->SetActive(false); }

void AnimEventMgr::OnAnimationEvent(const std::string& name) {
  // Returns right after the call, since a handler such as MoneyTextFinish may already have given
  // this object back to the pool.
  for (const EventMethod& event : kEvents) {
    if (event.name == name) {
      (this->*event.method)();
      return;
    }
  }
}

}  // namespace rw
