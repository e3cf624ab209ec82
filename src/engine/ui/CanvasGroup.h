#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Transform;

// Settings for a whole subtree: its alpha multiplies the alpha of everything below it, and with
// interactable or blocksRaycasts off no button below it reacts or no graphic below it takes ray
// casts. Groups combine down the hierarchy up to a group that ignores its parents' groups.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups at and above `object` leave of alpha, interaction and ray casts.
  static float AlphaAt(const Transform* object);
  static bool InteractableAt(const Transform* object);
  static bool BlocksRaycastsAt(const Transform* object);

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
