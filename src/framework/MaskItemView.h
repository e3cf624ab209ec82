#pragma once

#include "engine/scene/GameObject.h"
#include "framework/UIMaskState.h"

namespace rw {

// One pooled dark mask: a scene object that lies directly behind the window it serves.
class MaskItemView {
 public:
  explicit MaskItemView(engine::GameObject* itemGO) : ItemGO(itemGO) {}

  // Puts the mask on the window's canvas directly behind the window and shows it.
  void SetData(engine::Transform* winTR);
  // Frees the mask and hides it.
  void ClearData();

  const engine::Ref<engine::GameObject> ItemGO;
  UIMaskState State = UIMaskState::None;
};

}  // namespace rw
