// The lock-boat kinds of every world and the choice of the next boat to launch.
#pragma once

#include "facilities/common/UpgradeListMgr.h"
#include "facilities/lock/LadderBoatInfo.h"
#include "framework/refdata/RefLadderBoat.h"

namespace rw {

// One list of kinds per world id, one per RefLadderBoat row in table order. A kind just bought is
// launched next; otherwise a launch draws among the owned kinds of the current world.
class LadderBoatMgr : public UpgradeListMgr<LadderBoatMgr, LadderBoatInfo, RefLadderBoat> {
 public:
  void Init();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }

  // The kind of the next launch; nullptr when the current world owns none.
  LadderBoatInfo* GetRandomUnlockBoat();
  // The payout factor a lock boat of that world brings on average: 1 + its kind's extra gain over
  // the kinds owned there, each as likely; 1 when it owns none.
  double GetMeanExtraGain(int worldIndex) const;
  // Some kind of the current lock world is on offer and affordable: the top bar's badge.
  bool CheckTip() const;

  // Index of the kind to launch next, -1 for a draw. Shared by all worlds, never saved.
  int nextBoat = -1;

 private:
  void OnUnlockDam(const MsgArgs& args);
  void OnUnlockLadderBoat(const MsgArgs& args);
};

}  // namespace rw
