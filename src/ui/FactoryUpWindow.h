#pragma once

#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "ui/FactoryUpItemView.h"
#include "ui/UpgradeRowList.h"

namespace rw {

// The factory upgrade window: the current world's income, truck and forklift upgrades, bought with
// gold or one level for a rewarded ad, and the time to the next day once today's ads are used up.
// The factory panel opens it.
class FactoryUpWindow : public BaseWindowWrapper<FactoryUpWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Transform* viewRoot = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Text* txtTime = nullptr;
  UpgradeRowList<FactoryUpItemView> viewList;

 private:
  // Shows the time to the next day while today's ad upgrades are used up; without a text only hides
  // or shows it.
  void Refresh(const std::string* text);
  void RefreshAll();
  void OnGoldChange(const MsgArgs& args);
  void OnFactoryUpgradeSuccess(const MsgArgs& args);
  void OnRewadPlusCountChange(const MsgArgs& args);
  void OnRefreshRewardPlusTime(const MsgArgs& args);
  void OnCloseClick();

  int closeListener = -1;
};

}  // namespace rw
