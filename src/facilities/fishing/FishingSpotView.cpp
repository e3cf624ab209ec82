/*
 * Binds one pooled arm to its spot and turns each catch event of the arm's animation into a fish
 * and a payment. The two are independent: the fish is only shown, and the gain comes from the
 * spot's info.
 */
#include "facilities/fishing/FishingSpotView.h"

#include "actors/AnimEventMgr.h"
#include "actors/fishing/FishProxy.h"
#include "actors/items/GainProxy.h"
#include "facilities/common/Payment.h"
#include "facilities/fishing/FishingSpotInfo.h"
#include "framework/CurrencyMgr.h"
#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void FishingSpotView::SetData(GameObject* itemGO_, FishingSpotInfo* info_, Transform* fishRoot_) {
  itemGO = itemGO_;
  info = info_;
  fishRoot = fishRoot_;
  Transform* root = itemGO_->transform();
  Transform* arm = root->Find("Robotic_arm");
  animEvent = arm != nullptr ? arm->gameObject()->GetComponent<AnimEventMgr>() : nullptr;
  fishPoint = root->Find("Robotic_arm/FishPoint");
  outPoint = root->Find("Robotic_arm/OutPoint");
  if (AnimEventMgr* relay = animEvent.get()) relay->fishAction.Add(this, [this] { CreateFish(); });
}

void FishingSpotView::Clear() {
  if (!itemGO) return;
  // The relay sits on the pooled arm, so the subscription has to go before the arm does; otherwise
  // its next user would still call this view.
  if (AnimEventMgr* relay = animEvent.get()) relay->fishAction.Remove(this);
  ObjectPool::Instance().Recycle(itemGO.get(), true);
  itemGO = nullptr;
  info = nullptr;
  animEvent = nullptr;
  fishPoint = nullptr;
  outPoint = nullptr;
  fishRoot = nullptr;
}

std::string FishingSpotView::FishTemplate(WorldType type, int index) {
  // Spots count from 0 and templates from 1, so spot 0 catches a name starting with "Fish_1_".
  return "Fish_" + std::to_string(index + 1) + "_" + EnumName(type);
}

void FishingSpotView::CreateFish() {
  if (info == nullptr) return;
  // A missing point or template costs only the sight of the fish; the payment below still goes
  // ahead.
  if (fishPoint && fishRoot) {
    const std::string name = FishTemplate(WorldMgr::Instance().GetWorldType(), info->curIndex);
    if (GameObject* fish = ObjectPool::Instance().Get("Fishing", name, fishRoot.get(), false)) {
      fish->transform()->SetPosition(fishPoint->position());
      fish->transform()->SetRotation(fishPoint->rotation());
      if (auto* swimmer = fish->GetComponent<FishProxy>()) swimmer->MoveTo(outPoint.get());
    }
  }
  const double gain = info->OnceGain();
  if (!IsPayable(gain)) return;
  CurrencyMgr::Instance().AddCoin(gain);
  // The coins are in by now, so without a point only the rising text is left out.
  if (!fishPoint) return;
  if (GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false)) {
    text->transform()->SetPosition(fishPoint->position() + engine::Vector3{0, 0.5f, 0});
    if (auto* shown = text->GetComponent<GainProxy>()) shown->SetText(gain, 1, 0.5f);
  }
}

}  // namespace rw
