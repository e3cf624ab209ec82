/*
 * Binds one button object to a facility's panel and keeps it over the next spot, hiding it when
 * there is none or CanOpen refuses. BindTo finds the panel, SetData hooks the click, and MoveTo
 * sets the spot and the position. The subclasses supply the point lookup and the panel name, and
 * the scanner one its own CanOpen test.
 */
#include "ui/SpotUnlockUI.h"

#include <utility>

#include "facilities/common/AdUnlockSpot.h"
#include "facilities/lock/ScanningSpotInfo.h"
#include "framework/Util.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

SpotUnlockUI::SpotUnlockUI(std::function<engine::Vector3(int)> pointOf_, const char* panelName_)
    : pointOf(std::move(pointOf_)), panelName(panelName_) {}

void SpotUnlockUI::SetData(engine::GameObject* _itemGO) {
  // Takes the click listener off the previous button. It also drops info_, so SetInfo has to come
  // after SetData.
  Clear();
  itemGO_ = _itemGO;
  btnAD = Util::GetChildControl<engine::Button>(_itemGO, "btnUnlock");
  if (btnAD != nullptr) clickListener = btnAD->onClick.AddListener([this] { OnADClick(); });
}

void SpotUnlockUI::SetInfo(AdUnlockSpot* _info) {
  info_ = _info;
  // info_ is tested before CanOpen, because the scanner version reads the spot.
  if (itemGO_) itemGO_->SetActive(info_ != nullptr && CanOpen());
}

void SpotUnlockUI::StartBattle() {
  if (itemGO_ && info_ != nullptr && CanOpen()) itemGO_->transform()->SetPosition(pointOf(info_->curIndex));
}

void SpotUnlockUI::SetEnable(bool enable) {
  if (itemGO_) itemGO_->SetActive(enable && info_ != nullptr && CanOpen());
}

void SpotUnlockUI::BindTo(const engine::Transform* facility, AdUnlockSpot* next) {
  engine::Transform* panel = facility != nullptr ? facility->Find(panelName) : nullptr;
  SetData(panel != nullptr ? panel->gameObject() : nullptr);
  MoveTo(next);
  // Comes last because MoveTo may have shown the button: with 3 floors open it is hidden again,
  // with 4 it stays as MoveTo left it.
  if (WorldMgr::Instance().GetUnlockDamCount() <= kEnableFloors) SetEnable(false);
}

void SpotUnlockUI::MoveTo(AdUnlockSpot* next) {
  SetInfo(next);
  StartBattle();
}

void SpotUnlockUI::OnADClick() {
  if (info_ != nullptr && CanOpen()) info_->TryUnlock();
}

void SpotUnlockUI::Clear() {
  if (btnAD != nullptr) btnAD->onClick.RemoveListener(clickListener);
  btnAD = nullptr;
  clickListener = -1;
  info_ = nullptr;
  itemGO_ = nullptr;
}

FishingUnlockUI::FishingUnlockUI()
    : SpotUnlockUI([](int index) { return WorldViewMgr::Instance().GetFishingSpotPointByIndex(index); },
                   "UnlockUI") {}

AquaticUnlockUI::AquaticUnlockUI()
    : SpotUnlockUI([](int index) { return WorldViewMgr::Instance().GetShowPointByIndex(index); },
                   "UnlockUI") {}

ScanningUnlockUI::ScanningUnlockUI()
    : SpotUnlockUI([](int index) { return WorldViewMgr::Instance().GetScanningPointByIndex(index); },
                   "ScanningUnlockUI") {}

// The scanner view hands this button its scanners only.
bool ScanningUnlockUI::CanOpen() const { return static_cast<const ScanningSpotInfo*>(info())->CanUnlock(); }

}  // namespace rw
