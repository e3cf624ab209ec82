/*
 * Stateless helpers that turn a kind of piece into its pooled object and its work event, and that
 * find or arrange the scene objects around a fetcher. They keep nothing between calls, and apart
 * from Create and ArrivalEvent they work only on the transforms passed in.
 */
#include "actors/workers/BuildPieces.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "facilities/shore/SandMachineProxy.h"
#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw::BuildPieces {

using engine::Transform;

engine::GameObject* Create(BuildItemType type, Transform* parent, engine::Vector3 at) {
  const std::string name = type == BuildItemType::Wood
                               ? "Wood_" + EnumName(WorldMgr::Instance().GetWorldType())
                           : type == BuildItemType::Sand ? std::string("Sand")
                                                         : std::string("Rock");
  engine::GameObject* item = ObjectPool::Instance().Get("Tree", name, parent, false);
  if (item == nullptr) return nullptr;
  item->transform()->SetPosition(at);
  item->transform()->SetRotation(engine::Quaternion::identity());
  return item;
}

// Heights follow the child order, so the third child (i = 2) sits at 0.2, and a new call closes
// the gap left by a removed piece.
void RelayStack(const Transform* stack) {
  if (stack == nullptr) return;
  for (int i = 0; i < stack->childCount(); ++i) {
    Transform* child = stack->GetChild(i);
    child->SetLocalPosition({0, kStackStep * static_cast<float>(i), 0});
    child->SetLocalRotation(engine::Quaternion::identity());
  }
}

// Starts at the children, so an animator on the resource itself is not considered; the first child
// that yields one wins.
engine::Animator* ResourceAnimator(const Transform* resource) {
  if (resource == nullptr) return nullptr;
  for (const Transform* child : resource->children()) {
    if (auto* animator = child->gameObject()->GetComponentInChildren<engine::Animator>(true)) return animator;
  }
  return nullptr;
}

SandMachineProxy* SandMachineOf(const Transform* point) {
  return point != nullptr ? point->gameObject()->GetComponentInParent<SandMachineProxy>() : nullptr;
}

void Face(Transform* self, const Transform* target, float seconds) {
  if (target == nullptr) return;
  engine::Vector3 at = target->position();
  // Taking its own height keeps the turn level: at height 0, with a target at height 2, it looks
  // at a point at height 0.
  at.y = self->position().y;
  engine::Tweens::LookAt(self, at, seconds);
}

FSMTrigger ArrivalEvent(BuildItemType type) {
  switch (type) {
    case BuildItemType::Sand:
      return FSMTrigger::ResourceMan_TakeSand;
    case BuildItemType::Stone:
      return FSMTrigger::ResourceMan_Dig;
    case BuildItemType::Wood:
      // Wood leaves the switch for the shared return below, which also covers a value outside the
      // three kinds.
      break;
  }
  return FSMTrigger::ResourceMan_Cut;
}

}  // namespace rw::BuildPieces
