/*
 * Finds the dolphin and its two mooring points by child name in SetData, and the other methods
 * then act through the GoldDolphinProxy found there. As long as no proxy has been found they do
 * nothing, and CheckCanUse answers false.
 */
#include "facilities/lock/GoldDophinView.h"

#include "actors/boats/GoldDolphinProxy.h"

namespace rw {

using engine::Transform;

void GoldDophinView::SetData(engine::GameObject* itemGO_, Transform* toBackPoint, bool isUnlock, bool inUse) {
  itemGO = itemGO_;
  if (itemGO_ == nullptr) return;
  const Transform* root = itemGO_->transform();
  backPoint = root->Find("BackPoint");
  outPoint = root->Find("OutPoint");
  const Transform* dolphin = root->Find("Dolphin gold");
  // A harbour without the child, or a child without the component, leaves the reference null,
  // which the check below and those in the other methods pass over.
  goldDolphinProxy = dolphin != nullptr ? dolphin->gameObject()->GetComponent<GoldDolphinProxy>() : nullptr;
  GoldDolphinProxy* proxy = goldDolphinProxy.get();
  if (proxy == nullptr) return;
  proxy->SetInUse(inUse);
  proxy->SetBackPoint(backPoint.get(), outPoint.get(), toBackPoint);
  // Shown last, once hire state and mooring are set. A dolphin hidden here is brought into view by
  // Unlock, with no second SetData.
  proxy->gameObject()->SetActive(isUnlock);
}

void GoldDophinView::Clear() {
  if (GoldDolphinProxy* proxy = goldDolphinProxy.get()) proxy->ResetPos();
}

bool GoldDophinView::CheckCanUse() const {
  const GoldDolphinProxy* proxy = goldDolphinProxy.get();
  return proxy != nullptr && proxy->InUse() && proxy->IsFree();
}

void GoldDophinView::SetPullBoat(LadderBoatProxy* boat) {
  if (GoldDolphinProxy* proxy = goldDolphinProxy.get()) proxy->SetTargetBoat(boat);
}

void GoldDophinView::RefreshSpeed() {
  if (GoldDolphinProxy* proxy = goldDolphinProxy.get()) proxy->RefreshSpeed();
}

void GoldDophinView::RefreshProfit() {
  if (GoldDolphinProxy* proxy = goldDolphinProxy.get()) proxy->RefreshProfit();
}

void GoldDophinView::Use(bool enable) {
  if (GoldDolphinProxy* proxy = goldDolphinProxy.get()) proxy->Use(enable);
}

void GoldDophinView::Unlock() {
  if (GoldDolphinProxy* proxy = goldDolphinProxy.get()) proxy->gameObject()->SetActive(true);
}

}  // namespace rw
