// One spot of the aquatic show with its audience.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace rw {

class AquaticShowItemInfo;

// The pooled spot object, shown once the spot is open. At each payment the gold goes into the
// wallet, the amount rises from "GainPoint" and about half the audience under "PeopleRoot" cheers.
class AquaticShowItemView {
 public:
  AquaticShowItemView() = default;
  AquaticShowItemView(const AquaticShowItemView&) = delete;
  AquaticShowItemView& operator=(const AquaticShowItemView&) = delete;

  void SetData(engine::GameObject* itemGO, AquaticShowItemInfo* info);
  void Show();
  void GainOnce();
  // Returns the spot object to the pool; safe on an unbound view.
  void Clear();

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  AquaticShowItemInfo* Info() const { return info; }

 private:
  void InitAudience();

  engine::Ref<engine::GameObject> itemGO;
  AquaticShowItemInfo* info = nullptr;
  engine::Ref<engine::Transform> gainPoint;
  engine::Ref<engine::Transform> peopleRoot;
  std::vector<engine::Ref<engine::Animator>> audienceAnims;
};

}  // namespace rw
