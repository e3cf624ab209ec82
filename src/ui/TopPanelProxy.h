// The main window's top bar.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/BroadcastCallBack.h"
#include "ui/CounterPanel.h"

namespace rw {

// The bar over the top of the play screen: the port, lock-boat catalogue and new-floor shortcuts
// and the column of running bonus countdowns. Its handlers live between the main window's open and close.
class TopPanelProxy {
 public:
  explicit TopPanelProxy(engine::GameObject* itemGO);
  TopPanelProxy(const TopPanelProxy&) = delete;
  TopPanelProxy& operator=(const TopPanelProxy&) = delete;

  void OnPreOpen();
  void OnOpen();
  void OnClose();
  void ShowBtn(bool isShow) { EnableView(isShow); }
  // World position of the spin button, where flying spin tickets land.
  engine::Vector3 GetBtnSpinClick() const;

  engine::GameObject* ItemGO = nullptr;
  engine::Transform* Trans = nullptr;
  engine::Button* btnSpin = nullptr;
  engine::Button* btnNewFloor = nullptr;
  engine::Button* btnPort = nullptr;
  engine::GameObject* portTipGO = nullptr;
  engine::Image* imgPort = nullptr;
  engine::Button* btnLadderBoat = nullptr;
  engine::GameObject* ladderBoatTipGO = nullptr;
  std::unique_ptr<CounterPanel> timePanelProxy;
  bool isEnable = false;

 private:
  void EnableView(bool enable);
  // The new-floor shortcut shows while the first locked floor can be paid and the camera is at
  // its closest.
  void RefreshNewFloor();
  void OnNewFloorClick();
  // The port shortcut shows while the world's port is open and out of view; its badge while the
  // port holds gold or diamonds.
  void RefreshPort();
  void RefreshPortTip();
  // The pier of the world's kind on the port shortcut.
  void RefreshPortImage();
  void OnPortClick();
  // The lock-boat catalogue's shortcut shows in lock worlds; its badge while a kind on offer is
  // affordable.
  void RefreshLadderBoat();
  void OnLadderBoatClick();

  void OnGoldChange(const MsgArgs& args);
  void OnCameraClosetChange(const MsgArgs& args);
  void OnUnlockDam(const MsgArgs& args);
  void OnChangeFinish(const MsgArgs& args);
  // [bool focused]
  void OnChangePortFocus(const MsgArgs& args);
  void OnRefreshPortTip(const MsgArgs& args);
  void OnRefreshLadderBoatTip(const MsgArgs& args);

  int newFloorListener = -1;
  int portListener = -1;
  int ladderBoatListener = -1;
};

}  // namespace rw
