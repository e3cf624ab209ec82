/*
 * Shows one spot and carries out its payments. SetData binds the pooled object to the spot's info,
 * readies the audience and registers GainOnce as the handler of the info's payment callback, so
 * the timing stays with the info. Clear undoes this and must run before the info is destroyed,
 * since the view keeps a plain pointer to it.
 */
#include "facilities/show/AquaticShowItemView.h"

#include "actors/items/GainProxy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "facilities/common/Payment.h"
#include "facilities/show/AquaticShowItemInfo.h"
#include "framework/CurrencyMgr.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void AquaticShowItemView::SetData(GameObject* itemGO_, AquaticShowItemInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  gainPoint = itemGO_->transform()->Find("GainPoint");
  peopleRoot = itemGO_->transform()->Find("PeopleRoot");
  InitAudience();
  itemGO_->SetActive(info->State() == UnlockState::Unlock);
  info->gainOnce.Add(this, [this] { GainOnce(); });
}

// Every member stands idle, none cheering or walking, and the audience shows.
void AquaticShowItemView::InitAudience() {
  // Emptied first so that binding again does not list members twice.
  audienceAnims.clear();
  Transform* people = peopleRoot.get();
  if (people == nullptr) return;
  for (engine::Animator* member : people->gameObject()->GetComponentsInChildren<engine::Animator>(true)) {
    member->Rebind();
    member->SetBool("Move", false);
    audienceAnims.emplace_back(member);
  }
  people->gameObject()->SetActive(true);
}

void AquaticShowItemView::Show() {
  if (GameObject* spot = itemGO.get()) spot->SetActive(true);
}

void AquaticShowItemView::GainOnce() {
  if (info == nullptr) return;
  const double gain = info->OnceGain();
  // A gain that cannot be paid skips the text and the cheering as well.
  if (!IsPayable(gain)) return;
  CurrencyMgr::Instance().AddCoin(gain);
  if (GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false);
      text != nullptr && gainPoint) {
    text->transform()->SetPosition(gainPoint->position());
    if (auto* shown = text->GetComponent<GainProxy>()) shown->SetText(gain, 1, 0.5f);
  }
  for (const auto& member : audienceAnims) {
    // Each member draws 0 or 1 for itself and cheers on 0, so the number cheering varies between
    // payments.
    if (engine::Animator* animator = member.get(); animator != nullptr && engine::Random::Range(0, 2) == 0) {
      animator->SetTrigger("Happy");
    }
  }
}

void AquaticShowItemView::Clear() {
  if (!itemGO) return;
  // The handler captures this view, so it is removed while the info pointer is still at hand; left
  // in place, the next payment would still call this view.
  if (info != nullptr) info->gainOnce.Remove(this);
  ObjectPool::Instance().Recycle(itemGO.get(), true);
  itemGO = nullptr;
  info = nullptr;
  gainPoint = nullptr;
  peopleRoot = nullptr;
  audienceAnims.clear();
}

}  // namespace rw
