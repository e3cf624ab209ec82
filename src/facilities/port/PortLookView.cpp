/*
 * Binds the shared parts of a port's scene object and keeps the waiting money and diamonds in step
 * with the port. Bundles are taken from the pool and returned to it, while the diamonds are
 * existing children switched on and off. SetData comes first; without the currency roots both
 * refresh calls do nothing, and the built or unbuilt look still works.
 */
#include "facilities/port/PortLookView.h"

#include "facilities/common/RecycleChildren.h"
#include "facilities/port/PortInfo.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

namespace {

GameObject* ObjectAt(const Transform* root, const char* path) {
  Transform* found = root->Find(path);
  return found != nullptr ? found->gameObject() : nullptr;
}

}  // namespace

void PortLookView::SetData(Transform* root, const std::string& name, PortInfo* info) {
  lockBG = ObjectAt(root, "Not built");
  unlcokBG = ObjectAt(root, "UnlockBG");
  cameraUnlockPoint = root->Find("CameraUnlockPoint");
  cameraCollectPoint = root->Find("CameraCollectPoint");
  Transform* ui = root->Find("UI");
  panel.SetData(ui != nullptr ? ui->gameObject() : nullptr, info);
  group = ObjectPool::Instance().Get("Item", name, root, false);
  if (!group) return;
  moneyRoot = group->transform()->Find("Dollar");
  diamondRoot = group->transform()->Find("Diamond");
}

void PortLookView::Clear() {
  // The bundles go back one level ahead of the group, because they would otherwise leave for the
  // pool still hanging under it.
  RecycleChildren(moneyRoot.get());
  if (GameObject* taken = group.get()) ObjectPool::Instance().Recycle(taken, true);
  group = nullptr;
  moneyRoot = nullptr;
  diamondRoot = nullptr;
  lockBG = nullptr;
  unlcokBG = nullptr;
  cameraUnlockPoint = nullptr;
  cameraCollectPoint = nullptr;
  panel.Clear();
}

void PortLookView::ShowBuilt(bool built) {
  if (GameObject* look = lockBG.get()) look->SetActive(!built);
  if (GameObject* look = unlcokBG.get()) look->SetActive(built);
}

void PortLookView::RefreshMoney(const PortInfo& info) {
  Transform* root = moneyRoot.get();
  if (root == nullptr) return;
  // The pile is not refilled in the same call: with 10 bundles shown and a count of 4, this call
  // removes them and the next refresh adds 4.
  if (info.MoneyModelCount < root->childCount()) {
    RecycleChildren(root);
    return;
  }
  for (int k = root->childCount(); k < info.MoneyModelCount && k < PortInfo::PORT_MONEY_MAX; ++k) {
    GameObject* bundle = ObjectPool::Instance().Get("Item", "Dollar", root, false);
    if (bundle == nullptr) return;
    Transform* at = bundle->transform();
    // The new bundle already hangs under the root, so its sibling index is its slot in the pile.
    at->SetLocalPosition(PortInfo::GetMoneyPos(at->GetSiblingIndex()));
    at->SetLocalEulerAngles(engine::Vector3::zero());
    at->SetLocalScale(engine::Vector3::one());
  }
}

void PortLookView::RefreshDiamond(const PortInfo& info) {
  Transform* root = diamondRoot.get();
  if (root == nullptr) return;
  // With 2 diamonds waiting, children 0 and 1 show and child 2 does not, since 2 > 2 fails.
  // Diamonds beyond the number of children have no model.
  for (int i = 0; i < root->childCount(); ++i)
    root->GetChild(i)->gameObject()->SetActive(info.PortDiamond() > i);
}

void PortLookView::SetToWait() {
  if (Transform* point = cameraUnlockPoint.get()) {
    Send::SendMsg(SendType::CameraFocusArea, {point->position(), true, true});
  }
}

}  // namespace rw
