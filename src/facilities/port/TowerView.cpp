/*
 * Shows a lock world's port as a tower with one storey per Count level and the roof on top. The
 * children of midRoot tell how many storeys stand, and RefreshLevel adds what is missing and moves
 * the roof to match. levelViews keeps the storeys in order from the bottom with the roof last, so
 * an index into it is also a seat level. SetData builds this before it subscribes to the port, and
 * Clear undoes both.
 */
#include "facilities/port/TowerView.h"

#include "engine/tween/Tweens.h"
#include "facilities/common/RecycleChildren.h"
#include "facilities/port/PortInfo.h"
#include "facilities/port/PortMgr.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void TowerView::SetData(GameObject* itemGO_, PortInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  const Transform* root = itemGO_->transform();
  midRoot = root->Find("UnlockBG/Observation/MidRoot");
  topTrans = root->Find("UnlockBG/Observation/LTop");
  InitView();
  info->unlockAction.Add(this, [this] { Unlock(); });
  info->waitAction.Add(this, [this] { look.SetToWait(); });
  info->refreshGoldAction.Add(this, [this] { RefreshMoney(); });
  info->refreshDiamondAction.Add(this, [this] { RefreshDiamond(); });
}

void TowerView::InitView() {
  look.SetData(itemGO->transform(), "CurrencyGroupWL", info);
  if (GameObject* group = look.Group()) group->transform()->SetLocalPosition(Vector3::zero());
  look.ShowBuilt(info->State() == UnlockState::Unlock);
  RefreshMoney();
  RefreshDiamond();
  // The roof has to enter the list before RefreshLevel runs, because storeys are inserted in front
  // of the last element.
  if (GameObject* roof = topTrans ? topTrans->gameObject() : nullptr) levelViews.emplace_back(roof);
  RefreshLevel(true);
}

void TowerView::Clear() {
  if (info == nullptr) return;
  info->unlockAction.Remove(this);
  info->waitAction.Remove(this);
  info->refreshGoldAction.Remove(this);
  info->refreshDiamondAction.Remove(this);
  // The storeys return to the pool while midRoot is still known; the next bind then counts from an
  // empty root.
  RecycleChildren(midRoot.get());
  look.Clear();
  levelViews.clear();
  info = nullptr;
  itemGO = nullptr;
  midRoot = nullptr;
  topTrans = nullptr;
}

void TowerView::RefreshLevel(bool isInit) {
  Transform* mid = midRoot.get();
  Transform* roof = topTrans.get();
  if (info == nullptr || mid == nullptr || roof == nullptr) return;
  const int count = static_cast<int>(PortMgr::Instance().GetValue(info->worldIndex, BoatUpgradeType::Count));
  // The pool parents each storey to mid, which raises childCount and ends the loop.
  while (mid->childCount() < count) {
    GameObject* storey = ObjectPool::Instance().Get("Tower", "LMid", mid, false);
    if (storey == nullptr) return;
    Transform* at = storey->transform();
    // The sibling index sets the height: the third storey has index 2 and sits at 2 * 1.4 = 2.8.
    at->SetLocalPosition({0, midHeight * static_cast<float>(at->GetSiblingIndex()), 0});
    at->SetLocalEulerAngles(Vector3::zero());
    if (isInit) {
      at->SetLocalScale(Vector3::one());
    } else {
      at->SetLocalScale(Vector3::zero());
      engine::Tweens::Scale(at, 1.0f, GROW_DURATION);
    }
    // Inserting before the last element keeps the roof at the end: storey 0, roof becomes storey
    // 0, storey 1, roof.
    levelViews.insert(levelViews.end() - 1, TowerLevelView(storey));
  }
  // The roof's height depends on the total count, not on what was just added: 3 storeys give 1.5 +
  // 3 * 1.4 = 5.7.
  const float height = baseHeight + midHeight * static_cast<float>(count);
  if (isInit) {
    Vector3 at = roof->localPosition();
    at.y = height;
    roof->SetLocalPosition(at);
  } else {
    // A second upgrade within the 0.2 s rise would otherwise leave two tweens pulling the roof to
    // different heights.
    engine::Tweens::KillAll(roof);
    engine::Tweens::LocalMoveY(roof, height, GROW_DURATION);
  }
}

void TowerView::RefreshMoney() {
  if (info != nullptr) look.RefreshMoney(*info);
}

void TowerView::RefreshDiamond() {
  if (info != nullptr) look.RefreshDiamond(*info);
}

// The result depends on the seat alone, so outPoint and midPoint can be set when it is false and
// null when it is true.
bool TowerView::GetLevelPoint(Transform*& outPoint, Transform*& midPoint, Transform*& viewPoint, int level,
                              int index) const {
  outPoint = nullptr;
  midPoint = nullptr;
  viewPoint = nullptr;
  if (level < 0 || level >= static_cast<int>(levelViews.size())) return false;
  const TowerLevelView& storey = levelViews[level];
  outPoint = storey.OutPoint();
  midPoint = storey.MidPoint();
  viewPoint = storey.GetViewPoint(index);
  return viewPoint != nullptr;
}

}  // namespace rw
