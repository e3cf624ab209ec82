/*
 * Builds a list of boat cards once and rebinds them to the current kinds at each opening. While
 * the window listens, a change of diamonds or an unlocked boat refreshes the cards in place,
 * without rebinding them.
 */
#include "ui/IllustratedWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateInstantiator.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "framework/LocalAssetMgr.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"

namespace rw {

void IllustratedWindow::InitCtrl() {
  const engine::GameObject* window = gameObject();
  viewRoot = Util::GetChildControl<engine::Transform>(window, "Root/BG/View/ViewRoot");
  btnClose = Util::GetChildControl<engine::Button>(window, "Root/BG/btnClose");
  // Stays null when the card root has no child, and OnPreOpen then builds no cards.
  itemTemplate = viewRoot != nullptr && viewRoot->childCount() > 0 ? viewRoot->GetChild(0) : nullptr;
}

void IllustratedWindow::OnPreOpen() {
  const std::vector<LadderBoatInfo*> kinds = LadderBoatMgr::Instance().GetCurList();
  // An empty viewList means no cards have been made yet, so a failed template load or an empty
  // kind list is tried again at the next opening.
  if (viewList.empty() && viewRoot != nullptr && itemTemplate != nullptr) {
    const auto card = LocalAssetMgr::Instance().Load_UIPrefab(CARD_TEMPLATE);
    for (std::size_t i = 0; card != nullptr && i < kinds.size(); ++i) {
      engine::GameObject* copy = engine::Instantiate(*card, viewRoot);
      copy->SetActive(true);
      viewList.push_back(std::make_unique<LadderBoatItemView>(copy));
    }
    // The child already in the scene is only a sample; left active, it would show beside the
    // copies.
    itemTemplate->gameObject()->SetActive(false);
  }
  // A card beyond the end of the kinds is bound to null, which makes its refreshes do nothing.
  for (std::size_t i = 0; i < viewList.size(); ++i)
    viewList[i]->SetData(i < kinds.size() ? kinds[i] : nullptr);
}

void IllustratedWindow::InitMsg() {
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&IllustratedWindow::RefreshAll>(this));
  Send::RegisterMsg(SendType::UnlockLadderBoat, BroadcastCallBack::Of<&IllustratedWindow::RefreshAll>(this));
  if (btnClose != nullptr) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void IllustratedWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&IllustratedWindow::RefreshAll>(this));
  Send::UnregisterMsg(SendType::UnlockLadderBoat,
                      BroadcastCallBack::Of<&IllustratedWindow::RefreshAll>(this));
  if (btnClose != nullptr) btnClose->onClick.RemoveListener(closeListener);
  closeListener = -1;
}

void IllustratedWindow::RefreshAll(const MsgArgs&) {
  // Only state and colour are updated; names, icons and prices stay as SetData wrote them.
  for (const auto& view : viewList) view->Refresh(false);
}

void IllustratedWindow::OnCloseClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  CloseWindow();
}

RW_REGISTER_COMPONENT(IllustratedWindow);

}  // namespace rw
