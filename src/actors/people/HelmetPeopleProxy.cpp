/*
 * Ties the hammer clip's hit event to a spark effect and sets the outline width of the figure's
 * meshes. Awake finds the parts by path and subscribes with this object as the key, by which
 * OnDestroy unsubscribes.
 */
#include "actors/people/HelmetPeopleProxy.h"

#include "actors/AnimEventMgr.h"
#include "actors/workers/CutPeopleProxy.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw {

void HelmetPeopleProxy::Awake() {
  const engine::Transform* root = transform();
  if (const engine::Transform* man = root->Find("Man")) {
    animEvent = man->gameObject()->GetComponent<AnimEventMgr>();
    bodyMesh = man->gameObject()->GetComponent<engine::Shape>();
  }
  hitPoint = root->Find("Man/right_hand/Hammer/HitPoint");
  if (const engine::Transform* hat = root->Find("Man/Helment"))
    hatMesh = hat->gameObject()->GetComponent<engine::Shape>();
  if (AnimEventMgr* relay = animEvent.get()) relay->hitAction.Add(this, [this] { HammerHit(); });
}

void HelmetPeopleProxy::OnDestroy() {
  if (AnimEventMgr* relay = animEvent.get()) relay->hitAction.Remove(this);
}

void HelmetPeopleProxy::OnEnable() {
  // Chosen at each enabling rather than once in Awake, so a figure enabled again under another
  // world type gets that world's width.
  const float outline = WorldMgr::Instance().GetWorldType() == WorldType::Normal
                            ? CutPeopleProxy::kNormalOutline
                            : CutPeopleProxy::kOtherOutline;
  // A child that was not found leaves its reference empty, so each mesh is tested before use.
  for (const engine::Shape* mesh : {bodyMesh.get(), hatMesh.get()}) {
    if (mesh != nullptr && mesh->sharedMaterial) mesh->sharedMaterial->SetFloat("_Outline", outline);
  }
}

void HelmetPeopleProxy::HammerHit() {
  const engine::Transform* point = hitPoint.get();
  if (point == nullptr) return;
  if (engine::GameObject* spark = ObjectPool::Instance().Get("Particle", "spark", false)) {
    // The point's position is read once per blow, so the spark is not moved along with the hammer
    // afterwards.
    spark->transform()->SetPosition(point->position());
    spark->transform()->SetEulerAngles({0, 180, 0});
  }
}

RW_REGISTER_COMPONENT(HelmetPeopleProxy);

}  // namespace rw
