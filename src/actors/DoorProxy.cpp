/*
 * Swings or animates a door open when the first accepted collider enters its trigger and closes it
 * when the last one has left. intoList holds those inside and decides both moments. Awake looks up
 * only the parts that the door mode needs, so the mode has to be set before it runs.
 */
#include "actors/DoorProxy.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace rw {

using engine::Transform;
using engine::Tweens;
using engine::Vector3;

RW_REGISTER_COMPONENT(DoorProxy);

void DoorProxy::Awake() {
  anim = gameObject()->GetComponentInChildren<engine::Animator>(true);
  if (doorMode == DoorMode::Double) {
    doorL = transform()->Find("door_left");
    doorR = transform()->Find("door_right");
  } else {
    door = transform()->Find("Door");
  }
}

// The range check comes first because the layer is used as a shift count; layer 3, for example,
// tests bit 8 of the mask.
bool DoorProxy::Accepts(const engine::Collider& other) const {
  const int layer = other.gameObject()->layer();
  return layer >= 0 && layer < engine::LayerMask::kLayerCount && (layers & (1 << layer)) != 0;
}

void DoorProxy::OnTriggerEnter(engine::Collider& other) {
  if (!Accepts(other)) return;
  // Only the first to enter picks the side; later ones find the door open and don't swing it
  // again.
  if (intoList.empty()) Open(other.transform()->position());
  intoList.push_back(other.transform());
}

void DoorProxy::OnTriggerExit(engine::Collider& other) {
  if (!Accepts(other)) return;
  auto found = std::find(intoList.begin(), intoList.end(), other.transform());
  // Removes one entry per exit, so a transform that entered with two colliders holds the door
  // until both have left.
  if (found != intoList.end()) intoList.erase(found);
  if (intoList.empty()) Close();
}

void DoorProxy::Open(Vector3 from) {
  engine::Animator* animator = anim.get();
  if (doorMode == DoorMode::Anim) {
    if (animator) animator->SetBool("Open", true);
    return;
  }
  const Vector3 at = transform()->position();
  bool side = false;
  switch (doorDir) {
    case DoorDir::L2R:
      side = from.x <= at.x;
      break;
    case DoorDir::R2L:
      side = from.x >= at.x;
      break;
    case DoorDir::U2D:
      side = from.z >= at.z;
      break;
    case DoorDir::D2U:
      side = from.z <= at.z;
      break;
  }
  if (doorMode == DoorMode::Double) {
    // The sign s cancels the direction held in `side`: with L2R or R2L alike, someone clearly on
    // the low-x side turns the left leaf to -openDoubleAngle and the right leaf to
    // +openDoubleAngle. A single leaf has no such correction, so its doorDir does change the sign.
    const float s = doorDir == DoorDir::L2R || doorDir == DoorDir::D2U ? 1.0f : -1.0f;
    Swing(doorL.get(), (side ? -s : s) * openDoubleAngle);
    Swing(doorR.get(), (side ? s : -s) * openDoubleAngle);
  } else {
    Swing(door.get(), side ? openSingleAngle : -openSingleAngle);
  }
}

void DoorProxy::Close() {
  switch (doorMode) {
    case DoorMode::Anim:
      if (engine::Animator* animator = anim.get()) animator->SetBool("Open", false);
      break;
    case DoorMode::Double:
      Swing(doorL.get(), 0);
      Swing(doorR.get(), 0);
      break;
    case DoorMode::Single:
      Swing(door.get(), 0);
      break;
  }
}

void DoorProxy::Swing(Transform* leaf, float yaw) {
  if (leaf == nullptr) return;
  // Ends a swing still under way, so that opening and closing tweens don't pull at the same leaf.
  Tweens::KillAll(leaf);
  Tweens::LocalRotate(leaf, {0, yaw, 0}, kSwingSeconds);
}

// Snaps the leaves shut at once, without a swing.
void DoorProxy::Clear() {
  for (Transform* leaf : {doorL.get(), doorR.get(), door.get()}) {
    if (leaf == nullptr) continue;
    Tweens::KillAll(leaf);
    leaf->SetLocalEulerAngles(Vector3::zero());
  }
}

// A missing field or an unknown enum name keeps the present value.
void DoorProxy::Deserialize(const nlohmann::json& fields) {
  if (auto found = fields.find("layers"); found != fields.end()) layers = engine::LayerMask::FromJson(*found);
  openDoubleAngle = fields.value("openDoubleAngle", openDoubleAngle);
  openSingleAngle = fields.value("openSingleAngle", openSingleAngle);
  if (auto found = fields.find("doorDir"); found != fields.end())
    doorDir = EnumParse<DoorDir>(found->get<std::string>()).value_or(doorDir);
  if (auto found = fields.find("doorMode"); found != fields.end())
    doorMode = EnumParse<DoorMode>(found->get<std::string>()).value_or(doorMode);
}

}  // namespace rw
