#include "ui/SpotUnlockUI.h"

#include <utility>

#include "facilities/common/AdUnlockSpot.h"
#include "framework/Util.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

namespace {

// The facility opens spots once the dam has more floors open than this.
constexpr int kEnableFloors = 3;

}  // namespace

SpotUnlockUI::SpotUnlockUI(std::function<engine::Vector3(int)> pointOf_) : pointOf(std::move(pointOf_)) {}

void SpotUnlockUI::SetData(engine::GameObject* _itemGO) {
  Clear();
  itemGO_ = _itemGO;
  btnAD = Util::GetChildControl<engine::Button>(_itemGO, "btnUnlock");
  if (btnAD != nullptr) clickListener = btnAD->onClick.AddListener([this] { OnADClick(); });
}

void SpotUnlockUI::SetInfo(AdUnlockSpot* _info) {
  info_ = _info;
  if (itemGO_) itemGO_->SetActive(info_ != nullptr);
}

void SpotUnlockUI::StartBattle() {
  if (itemGO_ && info_ != nullptr) itemGO_->transform()->SetPosition(pointOf(info_->curIndex));
}

void SpotUnlockUI::SetEnable(bool enable) {
  if (itemGO_) itemGO_->SetActive(enable && info_ != nullptr);
}

void SpotUnlockUI::BindTo(const engine::Transform* facility, AdUnlockSpot* next) {
  engine::Transform* panel = facility != nullptr ? facility->Find("UnlockUI") : nullptr;
  SetData(panel != nullptr ? panel->gameObject() : nullptr);
  MoveTo(next);
  if (WorldMgr::Instance().GetUnlockDamCount() <= kEnableFloors) SetEnable(false);
}

void SpotUnlockUI::MoveTo(AdUnlockSpot* next) {
  SetInfo(next);
  StartBattle();
}

void SpotUnlockUI::OnADClick() {
  if (info_ != nullptr) info_->TryUnlock();
}

void SpotUnlockUI::Clear() {
  if (btnAD != nullptr) btnAD->onClick.RemoveListener(clickListener);
  btnAD = nullptr;
  clickListener = -1;
  info_ = nullptr;
  itemGO_ = nullptr;
}

FishingUnlockUI::FishingUnlockUI()
    : SpotUnlockUI([](int index) { return WorldViewMgr::Instance().GetFishingSpotPointByIndex(index); }) {}

AquaticUnlockUI::AquaticUnlockUI()
    : SpotUnlockUI([](int index) { return WorldViewMgr::Instance().GetShowPointByIndex(index); }) {}

}  // namespace rw
