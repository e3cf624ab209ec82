/*
 * Passes the object of each collider entering or leaving the trigger volume to the callbacks
 * subscribed for it.
 */
#include "actors/TriggerProxy.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

namespace rw {

RW_REGISTER_COMPONENT(TriggerProxy);

void TriggerProxy::OnTriggerEnter(engine::Collider& other) { enterAction(other.gameObject()); }

void TriggerProxy::OnTriggerExit(engine::Collider& other) { exitAction(other.gameObject()); }

}  // namespace rw
