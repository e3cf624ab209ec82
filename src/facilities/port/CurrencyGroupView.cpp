/*
 * Mirrors a port's uncollected money and diamonds in a pooled group of scene objects. Take must
 * come first, as both refreshes do nothing without the roots it finds. Money bundles are pooled
 * one by one, while the diamonds are fixed children switched on and off.
 */
#include "facilities/port/CurrencyGroupView.h"

#include "facilities/common/RecycleChildren.h"
#include "facilities/port/PortInfo.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void CurrencyGroupView::Take(const std::string& name, Transform* parent) {
  group = ObjectPool::Instance().Get("Item", name, parent, false);
  if (!group) return;
  moneyRoot = group->transform()->Find("Dollar");
  diamondRoot = group->transform()->Find("Diamond");
}

void CurrencyGroupView::RefreshMoney(const PortInfo& info) {
  Transform* root = moneyRoot.get();
  if (root == nullptr) return;
  const int shown = root->childCount();
  if (info.MoneyModelCount < shown) {
    RecycleMoney();
    return;
  }
  // MoneyModelCount may run past PORT_MONEY_MAX; the pile then simply stops growing.
  for (int k = shown; k < info.MoneyModelCount && root->childCount() < PortInfo::PORT_MONEY_MAX; ++k) {
    GameObject* bundle = ObjectPool::Instance().Get("Item", "Dollar", root, false);
    if (bundle == nullptr) return;
    Transform* at = bundle->transform();
    // The bundle is already under the root, so its sibling index is its slot in the pile.
    at->SetLocalPosition(PortInfo::GetMoneyPos(at->GetSiblingIndex()));
    at->SetLocalEulerAngles(engine::Vector3::zero());
    at->SetLocalScale(engine::Vector3::one());
  }
}

void CurrencyGroupView::RefreshDiamond(const PortInfo& info) {
  Transform* root = diamondRoot.get();
  if (root == nullptr) return;
  for (int i = 0; i < root->childCount(); ++i)
    root->GetChild(i)->gameObject()->SetActive(info.PortDiamond() > i);
}

void CurrencyGroupView::RecycleMoney() { RecycleChildren(moneyRoot.get()); }

void CurrencyGroupView::Recycle() {
  // Bundles go back first, so the group returns to the pool without them.
  RecycleMoney();
  if (GameObject* taken = group.get()) ObjectPool::Instance().Recycle(taken, true);
  group = nullptr;
  moneyRoot = nullptr;
  diamondRoot = nullptr;
}

}  // namespace rw
