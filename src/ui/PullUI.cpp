#include "ui/PullUI.h"

#include "facilities/lock/PullInfo.h"
#include "facilities/lock/PullItemInfo.h"
#include "facilities/lock/PullMgr.h"
#include "facilities/lock/PullView.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "ui/PanelColors.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::Transform;

void PullUI::SetData(engine::GameObject* _itemGO, PullInfo* _info, PullView* _view) {
  itemGO_ = _itemGO;
  info = _info;
  view = _view;
  if (_itemGO == nullptr || _info == nullptr) return;
  unlockUI = _itemGO->transform()->Find("TugboatUnlockUI");
  btnUnlock = Util::GetChildControl<engine::Button>(unlockUI.get(), "btnUnlock");
  txtUnlockCost = Util::GetChildControl<engine::Text>(unlockUI.get(), "btnUnlock/Text");
  imgUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Image>() : nullptr;
  shaUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Shadow>() : nullptr;
  RefreshUnlock();
  if (btnUnlock != nullptr) unlockHandler = btnUnlock->onClick.AddListener([this] { TryUnlock(); });
}

void PullUI::RefreshUnlock() {
  if (info == nullptr) return;
  Transform* panel = unlockUI.get();
  Transform* point = view != nullptr ? view->GetPullPoint() : nullptr;
  if (panel != nullptr) {
    panel->gameObject()->SetActive(WorldMgr::Instance().GetUnlockDamCount() > 0 && point != nullptr);
    if (point != nullptr)
      panel->SetPosition(point->position() + engine::Vector3{-0.38f, 0, 0} + offsetUnlock);
  }
  GoldRefresh();
}

void PullUI::GoldRefresh() {
  if (info == nullptr) return;
  const PullItemInfo* count = PullMgr::Instance().GetItemInfo(info->worldIndex, PullType::Count);
  if (count == nullptr) return;
  Util::SetText(txtUnlockCost, ToolMgr::Instance().ACNum(count->GetCost(), false, 3));
  PaintPanelButton(imgUnlock, shaUnlock, PanelButtonKind::Buy, count->CanUpgrade());
}

void PullUI::TryUnlock() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  if (PullItemInfo* count = PullMgr::Instance().GetItemInfo(info->worldIndex, PullType::Count))
    count->TryUpgrade(false);
}

void PullUI::Clear() {
  if (btnUnlock != nullptr && unlockHandler >= 0) btnUnlock->onClick.RemoveListener(unlockHandler);
  unlockHandler = -1;
  btnUnlock = nullptr;
  info = nullptr;
  view = nullptr;
  unlockUI = nullptr;
  itemGO_ = nullptr;
}

}  // namespace rw
