/*
 * Wires the hire window: InitCtrl finds the controls, OnPreOpen picks the picture, and InitMsg and
 * ClearMsg attach and detach the two button handlers. InitCtrl has to come first, because the
 * other steps work on the pointers it fills.
 */
#include "meta/UtilityVehicleWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "meta/ADHelper.h"
#include "types/ADType.h"
#include "world/WorldMgr.h"

namespace rw {

void UtilityVehicleWindow::InitCtrl() {
  const engine::GameObject* root = gameObject();
  btnClose = Util::GetChildControl<engine::Button>(root, "Root/BG/btnClose");
  btnHire = Util::GetChildControl<engine::Button>(root, "Root/BG/btnHire");
  imgIcon = Util::GetChildControl<engine::Image>(root, "Root/BG/BG/imgIcon");
}

// The sprite is chosen at opening rather than in InitCtrl, so it follows the world type of that
// moment.
void UtilityVehicleWindow::OnPreOpen() {
  const bool fantasy = WorldMgr::Instance().GetWorldType() == WorldType::Fantasy;
  Util::SetSprite(imgIcon, fantasy ? "Utility Vehicle_Fantasy" : "Utility Vehicle_Normal", "UI");
}

void UtilityVehicleWindow::InitMsg() {
  // The listener id is kept because RemoveListener needs it in ClearMsg.
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
  if (btnHire) hireListener = btnHire->onClick.AddListener([this] { OnHireClick(); });
}

void UtilityVehicleWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  if (btnHire) btnHire->onClick.RemoveListener(hireListener);
  // Back to -1, the value that stands for no listener held.
  closeListener = -1;
  hireListener = -1;
}

void UtilityVehicleWindow::OnCloseClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  CloseWindow();
}

void UtilityVehicleWindow::OnHireClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  ADHelper::Instance().CheckShowRewardAD(
      AdType::HireADCar,
      [this] {
        // Runs only through the gate's callback, so a refused request leaves the window open.
        CloseWindow();
        Send::SendMsg(SendType::UseAD, {true, ADType::ADCar});
      },
      true);
}

RW_REGISTER_COMPONENT(UtilityVehicleWindow);

}  // namespace rw
