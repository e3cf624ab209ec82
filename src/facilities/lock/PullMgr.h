// The tow-boat upgrade lines of every world and the tow boats' model rank.
#pragma once

#include <algorithm>

#include "facilities/common/UpgradeListMgr.h"
#include "facilities/lock/PullItemInfo.h"
#include "framework/refdata/RefPull.h"

namespace rw {

// One list per world id, one item per RefPull row in table order. The summed Speed and Profit
// levels of the current world choose the model the tow boats wear.
class PullMgr : public UpgradeListMgr<PullMgr, PullItemInfo, RefPull> {
 public:
  void Init();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }

  PullItemInfo* GetItemInfo(int worldIndex, PullType type) const { return GetItem(worldIndex, type); }
  // Some line of the current world can be bought now: the panel's tip dot.
  bool CanUpgrade() const;
  // 0..4 by the summed Speed and Profit levels of the current world.
  int GetModelRank() const;

  int curRank = 0;

 private:
  void OnResetFinishInit(const MsgArgs& args);
  void OnChangeFinish(const MsgArgs& args);
  void OnPullUpgrade(const MsgArgs& args);
};

}  // namespace rw
