#include "framework/MaskItemView.h"

namespace rw {

void MaskItemView::SetData(engine::Transform* winTR) {
  engine::GameObject* go = ItemGO.get();
  if (!go || !winTR) return;
  go->SetLayer(winTR->gameObject()->layer());
  go->SetName("Mask");
  engine::Transform* mask = go->transform();
  mask->SetParent(winTR->parent(), false);
  // From the end of the list, taking the window's place pushes the window one place up, so the
  // mask lies directly behind it wherever the mask stood before.
  mask->SetAsLastSibling();
  mask->SetSiblingIndex(winTR->GetSiblingIndex());
  State = UIMaskState::Use;
  go->SetActive(true);
}

void MaskItemView::ClearData() {
  State = UIMaskState::None;
  if (engine::GameObject* go = ItemGO.get()) go->SetActive(false);
}

}  // namespace rw
