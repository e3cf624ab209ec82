// One row of the tow-boat upgrade window: a tow-boat line's level, value and price, bought with
// gold or, one level, for a rewarded ad.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "types/PullType.h"
#include "ui/UpgradeRowControls.h"

namespace rw {

class PullItemInfo;

// Made once over its row object and kept for the run; each opening of the window binds it to the
// current world's line and each closing unbinds it.
class BoatUpItemView : public UpgradeRowControls {
 public:
  explicit BoatUpItemView(engine::GameObject* rowObject);
  BoatUpItemView(const BoatUpItemView&) = delete;
  BoatUpItemView& operator=(const BoatUpItemView&) = delete;

  void SetData(PullItemInfo* line);
  void InitView();
  void Refresh(bool isInit);
  void Clear();

  engine::GameObject* itemGO() const { return itemGO_.get(); }

  PullItemInfo* info = nullptr;

 private:
  void TryUpgrade();
  void TryAD();
  // The ad's level goes to the line the player tapped, whatever the row shows when the ad ends.
  static void SuccessAD(int worldIndex, PullType type);
  engine::Routine DelayEnableAD();
  void ShowAD(bool shown);

  engine::Ref<engine::GameObject> itemGO_;
  engine::RoutineHandle delayEnableAD;
  int upgradeListener = -1;
  int adListener = -1;
};

}  // namespace rw
