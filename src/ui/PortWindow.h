#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "ui/PortItemView.h"
#include "ui/UpgradeRowList.h"

namespace rw {

// The port upgrade window: the pier's, or in a lock world the tower's, upgrades of the current
// world bought with diamonds row by row. The port panel's upgrade button opens it; closing it
// brings that button back.
class PortWindow : public BaseWindowWrapper<PortWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  const UpgradeRowList<PortItemView>& Rows() const { return viewList; }

  engine::Transform* viewRoot = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Text* txtTitle = nullptr;

 private:
  void RefreshAll();
  void OnDiamondChange(const MsgArgs& args);
  void OnBoatUpgrade(const MsgArgs& args);
  void OnLangChange(const MsgArgs& args);
  void OnCloseClick();

  UpgradeRowList<PortItemView> viewList;
  int closeListener = -1;
};

}  // namespace rw
