/*
 * Switches a behaviour on and off and keeps the scene's step lists in line with its state. Both
 * setters ignore an unchanged value and have the scene relist the behaviour; life-cycle calls
 * follow only for a living behaviour on an active object.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

void CallVirtualUpdate(Behaviour* b) { b->Update(); }
void CallVirtualLateUpdate(Behaviour* b) { b->LateUpdate(); }

}  // namespace

const Behaviour::FrameCalls Behaviour::kVirtualCalls{&CallVirtualUpdate, &CallVirtualLateUpdate};

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !IsMarkedDestroyed();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject* owner = gameObject();
  if (owner) owner->scene()->Relist(this);
  if (!owner || !owner->activeInHierarchy() || !IsAlive(this)) return;
  if (enabled) {
    if (!awoken_) {
      awoken_ = true;
      Scene::Guard(this, "Awake", [this] { Awake(); });
    }
    // Set before the call, so that an OnEnable which disables this behaviour again is still paired
    // with an OnDisable.
    enabledCalled_ = true;
    Scene::Guard(this, "OnEnable", [this] { OnEnable(); });
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    Scene::Guard(this, "OnDisable", [this] { OnDisable(); });
  }
}

void Behaviour::SetUpdating(bool updating) {
  if (updating_ == updating) return;
  updating_ = updating;
  if (GameObject* owner = gameObject()) owner->scene()->Relist(this);
}

}  // namespace engine
