/*
 * Finds the way points of one storey once and hands out its seats by child index, giving null for
 * a bad index or a missing "PointRoot".
 */
#include "facilities/port/TowerLevelView.h"

namespace rw {

TowerLevelView::TowerLevelView(engine::GameObject* itemGO_)
    : itemGO(itemGO_),
      outPoint(itemGO_->transform()->Find("OutPoint")),
      midPoint(itemGO_->transform()->Find("MidPoint")),
      viewPointRoot(itemGO_->transform()->Find("PointRoot")) {}

engine::Transform* TowerLevelView::GetViewPoint(int index) const {
  engine::Transform* root = viewPointRoot.get();
  if (root == nullptr || index < 0 || index >= root->childCount()) return nullptr;
  return root->GetChild(index);
}

}  // namespace rw
