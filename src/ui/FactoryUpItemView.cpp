/*
 * Fills one pooled row with an upgrade and keeps it current. SetData finds the controls, draws the
 * row and attaches the two buttons; both the paid and the ad route end in Upgrade, which does not
 * redraw the row itself but leaves that to the next Refresh. An ad button that has been hidden
 * comes back after a delay held in delayEnableAD. Clear undoes all of this and returns the object
 * to the pool, so a row must be cleared before it is given another upgrade.
 */
#include "ui/FactoryUpItemView.h"

#include <optional>
#include <string>

#include "engine/tween/Tweens.h"
#include "facilities/factory/FactoryUpgradeInfo.h"
#include "framework/CoDelegator.h"
#include "framework/ObjectPool.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/refdata/RefDescItem.h"
#include "framework/refdata/RefFactoryUpgrade.h"
#include "framework/refdata/RefLanguage.h"
#include "meta/ADHelper.h"
#include "types/EnumNames.h"
#include "ui/PanelColors.h"
#include "ui/PressPulse.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

// Seconds before a hidden ad button may show again.
constexpr float kADRecheckDelay = 1;

void Show(const engine::Component* control, bool shown) {
  if (control != nullptr) control->gameObject()->SetActive(shown);
}

}  // namespace

void FactoryUpItemView::SetData(engine::GameObject* rowObject, FactoryUpgradeInfo* upgrade) {
  if (rowObject == nullptr || upgrade == nullptr) return;
  itemGO = rowObject;
  info = upgrade;
  FindControls(rowObject);
  InitView();
  if (btnUpgrade) upgradeListener = btnUpgrade->onClick.AddListener([this] { TryUpgrade(); });
  if (btnAD) adListener = btnAD->onClick.AddListener([this] { TryAD(); });
}

void FactoryUpItemView::InitView() {
  const RefFactoryUpgrade& row = *info->refFactoryUpgrade;
  const bool vehicle = row.FactoryUpgradeType != FactoryUpgradeType::AddIncome;
  if (vehicle) {
    const WorldType world = WorldMgr::Instance().GetWorldType();
    Util::SetSprite(imgIcon, row.Icon + "_" + EnumName(world), "UI");
    // A vehicle title may be the name of a DescItemType, which is looked up for its text; a title
    // that does not parse is shown as it stands.
    const std::optional<DescItemType> kind = EnumParse<DescItemType>(row.Title);
    Util::SetText(txtTitle, kind ? RefDescItem::GetDesc(*kind) : row.Title);
  } else {
    Util::SetSprite(imgIcon, row.Icon, "UI");
    Util::SetText(txtTitle, row.Title);
  }
  if (extraIcon) extraIcon->gameObject()->SetActive(vehicle);
  Refresh(true);
}

void FactoryUpItemView::Refresh(bool isInit) {
  if (info == nullptr) return;
  const ToolMgr& tools = ToolMgr::Instance();
  const bool atMax = info->CheckMax();
  if (max) max->SetActive(atMax);
  Util::SetTextFormat(txtLevel, "LV {0}", {info->Level()});
  if (txtDesc) {
    txtDesc->text =
        RefLanguage::GetValueParam(info->refFactoryUpgrade->Desc1, tools.ACNum(info->GetValue(), false, 3));
    if (!atMax) txtDesc->text += info->refFactoryUpgrade->Desc2;
  }
  if (txtCost) txtCost->text = tools.ACNum(info->GetCost(), false, 3);
  PaintPanelButton(imgUpgrade, shaUpgrade, PanelButtonKind::Row, info->CheckCanUpgrade());
  if (btnAD == nullptr) return;
  // A visible button is updated at once, which may hide it. A hidden one waits, and each new call
  // restarts the wait: refreshes at 0 s and 0.6 s lead to one check at 1.6 s.
  if (isInit || btnAD->gameObject()->activeSelf()) {
    CoDelegator::StopRoutine(delayEnableAD);
    delayEnableAD = {};
    Show(btnAD, info->CheckCanADUpgrade());
    return;
  }
  CoDelegator::StopRoutine(delayEnableAD);
  delayEnableAD = CoDelegator::StartRoutine(DelayEnableAD());
}

engine::Routine FactoryUpItemView::DelayEnableAD() {
  co_await engine::WaitForSeconds{kADRecheckDelay};
  // The routine is about to end, so its handle is dropped and a later StopRoutine has no finished
  // routine to act on.
  delayEnableAD = {};
  if (info != nullptr) Show(btnAD, info->CheckCanADUpgrade());
}

void FactoryUpItemView::TryUpgrade() { Upgrade(false); }

void FactoryUpItemView::TryAD() {
  ADHelper::Instance().CheckShowRewardAD(
      AdType::FreeUpgradeFactory, [this] { SuccessAD(); }, true);
}

void FactoryUpItemView::SuccessAD() {
  // The window may have closed while the ad played.
  if (info != nullptr) Upgrade(true);
}

void FactoryUpItemView::Upgrade(bool isFree) {
  // A refused upgrade ends without sound or pulse.
  if (!info->TryUpgrade(isFree)) return;
  SoundMgr::Instance().PlaySound("UpgradeBtn", 1, SoundVolumType::Mid);
  if (btnUpgrade) PressPulse(btnUpgrade->transform());
}

void FactoryUpItemView::Clear() {
  if (info == nullptr) return;
  CoDelegator::StopRoutine(delayEnableAD);
  delayEnableAD = {};
  if (btnUpgrade != nullptr) {
    // A pulse may still be running. The button goes back to full size before the object is reused,
    // or the next row could start with a button of the wrong size.
    engine::Tweens::KillAll(btnUpgrade->transform());
    btnUpgrade->transform()->SetLocalScale(engine::Vector3::one());
    btnUpgrade->onClick.RemoveListener(upgradeListener);
  }
  if (btnAD != nullptr) btnAD->onClick.RemoveListener(adListener);
  upgradeListener = adListener = -1;
  info = nullptr;
  if (itemGO) ObjectPool::Instance().Recycle(itemGO.get(), true);
  itemGO = nullptr;
}

}  // namespace rw
