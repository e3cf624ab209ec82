/*
 * Slides two door leaves apart when the first collider enters the trigger and back when the last
 * one leaves. The list of transforms inside decides both, and each is listed once however often it
 * enters.
 */
#include "actors/ServiceShopDoorProxy.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace rw {

using engine::Transform;
using engine::Tweens;

void ServiceShopDoorProxy::Awake() {
  Transform* root = transform();
  // Child order decides the sides. A leaf that is missing stays null, and Slide passes over it.
  if (root->childCount() > 0) doorLeft = root->GetChild(0);
  if (root->childCount() > 1) doorRight = root->GetChild(1);
}

void ServiceShopDoorProxy::OnTriggerEnter(engine::Collider& other) {
  Transform* entered = other.transform();
  if (std::find(triggerObjList.begin(), triggerObjList.end(), entered) != triggerObjList.end()) return;
  const bool wasEmpty = triggerObjList.empty();
  triggerObjList.push_back(entered);
  if (wasEmpty) Slide(DOOR_OFFSET_X);
}

void ServiceShopDoorProxy::OnTriggerExit(engine::Collider& other) {
  auto found = std::find(triggerObjList.begin(), triggerObjList.end(), other.transform());
  if (found == triggerObjList.end()) return;
  triggerObjList.erase(found);
  if (triggerObjList.empty()) Slide(0);
}

void ServiceShopDoorProxy::Slide(float offset) {
  if (Transform* left = doorLeft.get()) {
    // Ends a slide under way, so the leaf turns back from where it is.
    Tweens::KillAll(left);
    Tweens::LocalMoveX(left, offset, DOOR_MOVE_TIME);
  }
  if (Transform* right = doorRight.get()) {
    Tweens::KillAll(right);
    Tweens::LocalMoveX(right, -offset, DOOR_MOVE_TIME);
  }
}

RW_REGISTER_COMPONENT(ServiceShopDoorProxy);

}  // namespace rw
