// One row of the factory upgrade window: an upgrade's level, value and price, bought with gold or,
// one level, for a rewarded ad.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/UpgradeRowControls.h"

namespace rw {

class FactoryUpgradeInfo;

class FactoryUpItemView : public UpgradeRowControls {
 public:
  void SetData(engine::GameObject* rowObject, FactoryUpgradeInfo* upgrade);
  void InitView();
  void Refresh(bool isInit);
  void Clear();

  engine::Ref<engine::GameObject> itemGO;
  FactoryUpgradeInfo* info = nullptr;

 private:
  void TryUpgrade();
  void TryAD();
  void SuccessAD();
  void Upgrade(bool isFree);
  engine::Routine DelayEnableAD();

  engine::RoutineHandle delayEnableAD;
  int upgradeListener = -1;
  int adListener = -1;
};

}  // namespace rw
