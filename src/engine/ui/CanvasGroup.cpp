/*
 * Finds what the canvas groups on an object and its ancestors leave it, through one upward walk
 * whose callback gathers the result and says whether to go on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FieldReader.h"

namespace engine {
namespace {

// Calls `visit` on each group from `object` upwards until it returns false or a group ignores
// its parents.
template <class Visit>
void WalkGroups(const Transform* object, Visit visit) {
  for (const Transform* t = object; t; t = t->parent()) {
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      // The group is visited before its flag is tested, so one that ignores its parents still
      // counts itself.
      if (!visit(*group) || group->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const Transform* object) {
  float alpha = 1;
  WalkGroups(object, [&alpha](const CanvasGroup& group) {
    // Every factor matters, so the walk is not cut short: 0.5 under 0.5 gives 0.25.
    alpha *= group.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const Transform* object) {
  bool interactable = true;
  // The assignment is also the answer to the walk: the first group that is off stops it and leaves
  // false.
  WalkGroups(object, [&interactable](const CanvasGroup& group) { return interactable = group.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform* object) {
  bool blocks = true;
  WalkGroups(object, [&blocks](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
  return blocks;
}

void CanvasGroup::Deserialize(const nlohmann::json& fields) {
  FieldReader::Float(fields, "alpha", alpha);
  FieldReader::Bool(fields, "interactable", interactable);
  FieldReader::Bool(fields, "blocksRaycasts", blocksRaycasts);
  FieldReader::Bool(fields, "ignoreParentGroups", ignoreParentGroups);
}

RW_REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
