// A relay on a collider's object: colliders entering and leaving its trigger volume, and taps on it,
// reach whoever subscribed.
#pragma once

#include "engine/physics/TapReceiver.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "world/CallbackList.h"

namespace rw {

class TriggerProxy : public engine::Behaviour, public engine::TriggerReceiver, public engine::TapReceiver {
 public:
  CallbackList<engine::GameObject*> enterAction;
  CallbackList<engine::GameObject*> exitAction;
  CallbackList<> clickAction;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnColliderTap() override { clickAction(); }
};

}  // namespace rw
