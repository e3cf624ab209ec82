/*
 * Runs one pooled dock: its boat and the three roots its boxes move between. SetData finds these
 * children and starts the boat; Clear stops the boat before recycling the boxes and the dock.
 * CollectBox empties the board by way of the recycle root.
 */
#include "facilities/port/DockView.h"

#include <vector>

#include "actors/boats/BoatProxy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "facilities/common/RecycleChildren.h"
#include "facilities/port/PortInfo.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Transform;

void DockView::SetData(engine::GameObject* itemGO_, PortInfo* info_, int index_) {
  itemGO = itemGO_;
  info = info_;
  index = index_;
  Transform* root = itemGO_->transform();
  boat = root->Find("Fishing boat");
  boardBoxRoot = root->Find("Cargo");
  otherBoxRoot = root->Find("OtherBox");
  recycleRoot = root->Find("RecycleBox");
  if (BoatProxy* proxy = GetBoatProxy()) {
    proxy->StartMove(index_);
  } else {
    engine::Log::Error(engine::Format("DockView: dock {0} has no fishing boat", index_));
  }
}

BoatProxy* DockView::GetBoatProxy() const {
  const Transform* t = boat.get();
  return t != nullptr ? t->gameObject()->GetComponent<BoatProxy>() : nullptr;
}

void DockView::Clear() {
  // itemGO marks the view as bound, so a second Clear does nothing.
  if (!itemGO) return;
  if (BoatProxy* proxy = GetBoatProxy()) proxy->Clear();
  RecycleItems(boardBoxRoot.get());
  RecycleItems(otherBoxRoot.get());
  RecycleItems(recycleRoot.get());
  ObjectPool::Instance().Recycle(itemGO.get(), true);
  itemGO = nullptr;
  info = nullptr;
  boat = nullptr;
  boardBoxRoot = nullptr;
  otherBoxRoot = nullptr;
  recycleRoot = nullptr;
}

// Boxes are taken from the end until the board has no children, and only then are they recycled,
// from the other root. Either root missing leaves the board as it is.
void DockView::CollectBox() {
  Transform* board = boardBoxRoot.get();
  Transform* recycle = recycleRoot.get();
  if (board == nullptr || recycle == nullptr) return;
  while (board->childCount() > 0) board->GetChild(board->childCount() - 1)->SetParent(recycle, true);
  RecycleItems(recycle);
}

void DockView::RefreshBoardBox() {
  Transform* board = boardBoxRoot.get();
  if (board == nullptr) return;
  // A box's place follows from its child order, so the layout must be run again after boxes come
  // or go.
  const std::vector<Transform*>& boxes = board->children();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->SetLocalPosition(PortInfo::GetBoardBoxPos(static_cast<int>(i)));
    boxes[i]->SetLocalEulerAngles({0, -90, 0});
  }
}

}  // namespace rw
