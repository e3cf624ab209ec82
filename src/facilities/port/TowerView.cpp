#include "facilities/port/TowerView.h"

#include "engine/tween/Tweens.h"
#include "facilities/common/RecycleChildren.h"
#include "facilities/port/PortInfo.h"
#include "facilities/port/PortMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

GameObject* ObjectAt(const Transform* root, const char* path) {
  Transform* found = root->Find(path);
  return found != nullptr ? found->gameObject() : nullptr;
}

}  // namespace

void TowerView::SetData(GameObject* itemGO_, PortInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  const Transform* root = itemGO_->transform();
  cameraUnlockPoint = root->Find("CameraUnlockPoint");
  cameraCollectPoint = root->Find("CameraCollectPoint");
  lockBG = ObjectAt(root, "Not built");
  unlcokBG = ObjectAt(root, "UnlockBG");
  midRoot = root->Find("UnlockBG/Observation/MidRoot");
  topTrans = root->Find("UnlockBG/Observation/LTop");
  collectBtn = root->Find("UI/Fishing groundUI/Canvas/btnCollect");
  InitView();
  info->unlockAction.Add(this, [this] { Unlock(); });
  info->waitAction.Add(this, [this] { SetToWait(); });
  info->refreshGoldAction.Add(this, [this] { RefreshMoney(); });
  info->refreshDiamondAction.Add(this, [this] { RefreshDiamond(); });
}

void TowerView::InitView() {
  currency.Take("CurrencyGroupWL", itemGO->transform());
  if (GameObject* group = currency.Group()) group->transform()->SetLocalPosition(Vector3::zero());
  const bool built = info->State() == UnlockState::Unlock;
  if (GameObject* look = lockBG.get()) look->SetActive(!built);
  if (GameObject* look = unlcokBG.get()) look->SetActive(built);
  RefreshMoney();
  RefreshDiamond();
  if (GameObject* roof = topTrans ? topTrans->gameObject() : nullptr) levelViews.emplace_back(roof);
  RefreshLevel(true);
}

void TowerView::Clear() {
  if (info == nullptr) return;
  info->unlockAction.Remove(this);
  info->waitAction.Remove(this);
  info->refreshGoldAction.Remove(this);
  info->refreshDiamondAction.Remove(this);
  RecycleChildren(midRoot.get());
  currency.Recycle();
  levelViews.clear();
  info = nullptr;
  itemGO = nullptr;
  cameraUnlockPoint = nullptr;
  cameraCollectPoint = nullptr;
  lockBG = nullptr;
  unlcokBG = nullptr;
  midRoot = nullptr;
  topTrans = nullptr;
  collectBtn = nullptr;
}

void TowerView::RefreshLevel(bool isInit) {
  Transform* mid = midRoot.get();
  Transform* roof = topTrans.get();
  if (info == nullptr || mid == nullptr || roof == nullptr) return;
  const int count = static_cast<int>(PortMgr::Instance().GetValue(info->worldIndex, BoatUpgradeType::Count));
  while (mid->childCount() < count) {
    GameObject* storey = ObjectPool::Instance().Get("Tower", "LMid", mid, false);
    if (storey == nullptr) return;
    Transform* at = storey->transform();
    at->SetLocalPosition({0, midHeight * static_cast<float>(at->GetSiblingIndex()), 0});
    at->SetLocalEulerAngles(Vector3::zero());
    if (isInit) {
      at->SetLocalScale(Vector3::one());
    } else {
      at->SetLocalScale(Vector3::zero());
      engine::Tweens::Scale(at, 1.0f, GROW_DURATION);
    }
    levelViews.insert(levelViews.end() - 1, TowerLevelView(storey));
  }
  const float height = baseHeight + midHeight * static_cast<float>(count);
  if (isInit) {
    Vector3 at = roof->localPosition();
    at.y = height;
    roof->SetLocalPosition(at);
  } else {
    engine::Tweens::KillAll(roof);
    engine::Tweens::LocalMoveY(roof, height, GROW_DURATION);
  }
}

void TowerView::RefreshMoney() {
  if (info != nullptr) currency.RefreshMoney(*info);
}

void TowerView::RefreshDiamond() {
  if (info != nullptr) currency.RefreshDiamond(*info);
}

void TowerView::Unlock() {
  if (GameObject* look = lockBG.get()) look->SetActive(false);
  if (GameObject* look = unlcokBG.get()) look->SetActive(true);
}

void TowerView::SetToWait() {
  if (Transform* point = cameraUnlockPoint.get()) {
    Send::SendMsg(SendType::CameraFocusArea, {point->position(), true, true});
  }
}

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
