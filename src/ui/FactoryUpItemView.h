// One row of the factory upgrade window: an upgrade's level, value and price, bought with gold or,
// one level, for a rewarded ad.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace rw {

class FactoryUpgradeInfo;

class FactoryUpItemView {
 public:
  void SetData(engine::GameObject* rowObject, FactoryUpgradeInfo* upgrade);
  void InitView();
  void Refresh(bool isInit);
  void Clear();

  engine::Ref<engine::GameObject> itemGO;
  FactoryUpgradeInfo* info = nullptr;
  engine::Text* txtLevel = nullptr;
  engine::Text* txtDesc = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::GameObject* extraIcon = nullptr;
  engine::Button* btnUpgrade = nullptr;
  engine::Text* txtCost = nullptr;
  engine::Image* imgUpgrade = nullptr;
  engine::Shadow* shaUpgrade = nullptr;
  engine::GameObject* max = nullptr;
  engine::Text* txtTitle = nullptr;
  engine::Button* btnAD = nullptr;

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
