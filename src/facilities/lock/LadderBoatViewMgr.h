// The lock boats of the current lock world: one per opened lane, launched and relayed to.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace rw {

class LadderBoatProxy;

// Launches a boat of a drawn kind into every opened lane when play starts or the scene of a world
// is ready, into a lane when it opens, and again whenever a lane has let its boat out. The lanes'
// messages reach only the boats of their lane, and only in the states that expect them.
class LadderBoatViewMgr : public Singleton<LadderBoatViewMgr> {
 public:
  static constexpr engine::Vector3 startPos{1.25f, -1.3f, -30};
  static constexpr float dis = 3.3f;

  void Init() { InitMsg(); }
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }

  void CreateBoat(int lane);
  // Payout factor of the lane: the kind's extra gain and its escort's extra profit; 1 without a boat.
  double GetExtraGain(int lane) const;
  // The share of the current world's boats that an escort meets, taken as its tow boats over its
  // open lanes (at most 1), and the tow speed and extra profit an escort brings.
  double GetEscortShare() const;
  float GetEscortSpeedMul() const;
  double GetEscortProfitMul() const;
  // A boat that has left the scene; one not in the list is ignored.
  void RemoveBoat(LadderBoatProxy* boat);
  // The boats of a lane whose scene is being torn down go back to the pool and are forgotten, so
  // that none sails on toward a lane without a floor.
  void RecycleBoats(int lane);

  // In launch order; a lane may briefly hold its leaving boat and its successor.
  const std::vector<engine::Ref<LadderBoatProxy>>& BoatList() const { return boatList; }

 private:
  void OnCreateLadderBoat(const MsgArgs& args);
  void StartBattle(const MsgArgs& args);
  void RecycleAllPeople(const MsgArgs& args);
  void LadderBoatMoveNext(const MsgArgs& args);
  void LadderBoatMoveOut(const MsgArgs& args);
  void RefreshDragSpeed(const MsgArgs& args);
  void UnlockDam(const MsgArgs& args);
  void ShowLadderBoatGain(const MsgArgs& args);
  // The boats of `lane` as they are now: a relay may end a boat's passage while it walks them.
  const std::vector<engine::Ref<LadderBoatProxy>>& BoatsOf(int lane);

  std::vector<engine::Ref<LadderBoatProxy>> boatList;
  std::vector<engine::Ref<LadderBoatProxy>> relayList;
};

}  // namespace rw
