/*
 * Binds one row object to one upgrade: SetData finds the controls, paints them and adds the click
 * listener, Refresh repaints from the model, and Clear undoes the binding and recycles the object.
 * A click only asks the model to upgrade and gives feedback; the new level and price appear when
 * the owner calls Refresh.
 */
#include "ui/PortItemView.h"

#include <string>

#include "engine/core/NumberText.h"
#include "engine/tween/Tweens.h"
#include "facilities/port/PortItemInfo.h"
#include "framework/ObjectPool.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/refdata/RefBoatUpgrade.h"
#include "framework/refdata/RefLanguage.h"
#include "types/WorldType.h"
#include "ui/PanelColors.h"
#include "ui/PanelParts.h"
#include "ui/PressPulse.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;

// An earlier listener is not removed here, so a bound row must go through Clear before it is bound
// again.
void PortItemView::SetData(GameObject* _itemGO, PortItemInfo* _info) {
  itemGO_ = _itemGO;
  info = _info;
  if (_itemGO == nullptr || _info == nullptr) return;
  FindControls();
  InitView();
  if (btnUpgrade != nullptr) upgradeListener = btnUpgrade->onClick.AddListener([this] { TryUpgrade(); });
}

void PortItemView::FindControls() {
  const GameObject* row = itemGO_.get();
  txtLevel = Util::GetChildControl<engine::Text>(row, "Level/txtLevel");
  txtDesc = Util::GetChildControl<engine::Text>(row, "txtDesc");
  imgIcon = Util::GetChildControl<engine::Image>(row, "icon");
  btnUpgrade = Util::GetChildControl<engine::Button>(row, "btnUpgrade");
  txtCost = Util::GetChildControl<engine::Text>(row, "btnUpgrade/txtCost");
  imgUpgrade = ButtonPart<engine::Image>(btnUpgrade);
  shaUpgrade = ButtonPart<engine::Shadow>(btnUpgrade);
  max = PanelChild(row->transform(), "max");
}

void PortItemView::InitView() {
  const RefBoatUpgrade& row = *info->refBoatUpgrade;
  // The boat count shows the boats, or the storeys, of the world's own look.
  const std::string icon = info->Type() == BoatUpgradeType::Count
                               ? row.Icon + "_" + EnumName(WorldMgr::Instance().GetWorldType())
                               : row.Icon;
  Util::SetSprite(imgIcon, icon, "UI");
  Refresh();
}

void PortItemView::Refresh() {
  if (info == nullptr) return;
  ShowPanelPart(max, info->IsMax());
  if (txtLevel != nullptr) txtLevel->text = engine::IntToText(info->Level());
  RefreshText();
  Util::SetText(txtCost, ToolMgr::Instance().ACNum(info->GetCost(), false, 3));
  PaintPanelButton(imgUpgrade, shaUpgrade, PanelButtonKind::Row, info->CanUpgrade());
}

void PortItemView::RefreshText() {
  if (info == nullptr || txtDesc == nullptr) return;
  const RefBoatUpgrade& row = *info->refBoatUpgrade;
  // Only the count upgrade in a Ladder world takes the fixed phrase; other rows use their own
  // Desc1. The value replaces {0}, so 5 fills "Floors: {0}" as "Floors: 5" before translation is
  // considered.
  const bool storeys =
      info->Type() == BoatUpgradeType::Count && WorldMgr::Instance().GetWorldType() == WorldType::Ladder;
  std::string desc = RefLanguage::GetValueParam(storeys ? "Floors: {0}" : row.Desc1, info->GetDescValue());
  // Desc2 follows only while a further level exists, so a maxed row ends after its value.
  if (!info->IsMax()) desc += row.Desc2;
  txtDesc->text = desc;
}

void PortItemView::TryUpgrade() {
  // A refused upgrade ends here with no sound or pulse. Neither info nor the button needs a test,
  // as the listener that leads here is added only when both exist.
  if (!info->TryUpgrade()) return;
  SoundMgr::Instance().PlaySound("UpgradeBtn", 1, SoundVolumType::Mid);
  PressPulse(btnUpgrade->transform());
}

void PortItemView::Clear() {
  GameObject* row = itemGO_.get();
  // A half-bound row never got a listener, so forgetting the pointers is enough; its object is not
  // recycled.
  if (info == nullptr || row == nullptr) {
    itemGO_ = nullptr;
    info = nullptr;
    return;
  }
  if (btnUpgrade != nullptr) {
    // A pulse may still be running, and the pool can hand this object out again: a button stopped
    // at 0.9 would stay small in its next use without the reset to one.
    engine::Tweens::KillAll(btnUpgrade->transform());
    btnUpgrade->transform()->SetLocalScale(engine::Vector3::one());
    btnUpgrade->onClick.RemoveListener(upgradeListener);
  }
  upgradeListener = -1;
  info = nullptr;
  itemGO_ = nullptr;
  ObjectPool::Instance().Recycle(row, true);
}

}  // namespace rw
