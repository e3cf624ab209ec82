// The main window's top bar.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/BroadcastCallBack.h"
#include "ui/CounterPanel.h"

namespace rw {

// The bar over the top of the play screen: the new-floor shortcut and the column of running bonus
// countdowns. Its handlers live between the main window's open and close.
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
  std::unique_ptr<CounterPanel> timePanelProxy;
  bool isEnable = false;

 private:
  void EnableView(bool enable);
  // The new-floor shortcut shows while the first locked floor can be paid and the camera is at
  // its closest.
  void RefreshNewFloor();
  void OnNewFloorClick();

  void OnGoldChange(const MsgArgs& args);
  void OnCameraClosetChange(const MsgArgs& args);
  void OnUnlockDam(const MsgArgs& args);
  void OnChangeFinish(const MsgArgs& args);

  int newFloorListener = -1;
};

}  // namespace rw
