/*
 * Launches pooled boats into the lanes of the current lock world and keeps them in boatList, in
 * launch order. LadderItemView drives them by messages that carry a lane index; BoatsOf picks that
 * lane's boats and the handler forwards the call. A boat leaves the list through RemoveBoat, or
 * together with others when its lane is torn down or everything is recycled. The escort getters
 * turn the tow upgrades into figures for the lanes' estimates and payouts.
 */
#include "facilities/lock/LadderBoatViewMgr.h"

#include <algorithm>
#include <string>

#include "actors/boats/LadderBoatProxy.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "facilities/lock/LadderBoatInfo.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/PullMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/refdata/RefLadderBoat.h"
#include "types/WorldType.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

// Each registration here needs its twin in ClearMsg. StartBattle serves two messages, the start of
// play and ChangeFinish, and so has to be unregistered from both.
void LadderBoatViewMgr::InitMsg() {
  Send::RegisterMsg(SendType::CreateLadderBoat,
                    BroadcastCallBack::Of<&LadderBoatViewMgr::OnCreateLadderBoat>(this));
  Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&LadderBoatViewMgr::StartBattle>(this));
  Send::RegisterMsg(SendType::RecycleAllPeople,
                    BroadcastCallBack::Of<&LadderBoatViewMgr::RecycleAllPeople>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&LadderBoatViewMgr::StartBattle>(this));
  Send::RegisterMsg(SendType::LadderBoatMoveNext,
                    BroadcastCallBack::Of<&LadderBoatViewMgr::LadderBoatMoveNext>(this));
  Send::RegisterMsg(SendType::LadderBoatMoveOut,
                    BroadcastCallBack::Of<&LadderBoatViewMgr::LadderBoatMoveOut>(this));
  Send::RegisterMsg(SendType::RefreshDragSpeed,
                    BroadcastCallBack::Of<&LadderBoatViewMgr::RefreshDragSpeed>(this));
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&LadderBoatViewMgr::UnlockDam>(this));
  Send::RegisterMsg(SendType::ShowLadderBoatGain,
                    BroadcastCallBack::Of<&LadderBoatViewMgr::ShowLadderBoatGain>(this));
}

void LadderBoatViewMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::CreateLadderBoat,
                      BroadcastCallBack::Of<&LadderBoatViewMgr::OnCreateLadderBoat>(this));
  Send::UnregisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&LadderBoatViewMgr::StartBattle>(this));
  Send::UnregisterMsg(SendType::RecycleAllPeople,
                      BroadcastCallBack::Of<&LadderBoatViewMgr::RecycleAllPeople>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&LadderBoatViewMgr::StartBattle>(this));
  Send::UnregisterMsg(SendType::LadderBoatMoveNext,
                      BroadcastCallBack::Of<&LadderBoatViewMgr::LadderBoatMoveNext>(this));
  Send::UnregisterMsg(SendType::LadderBoatMoveOut,
                      BroadcastCallBack::Of<&LadderBoatViewMgr::LadderBoatMoveOut>(this));
  Send::UnregisterMsg(SendType::RefreshDragSpeed,
                      BroadcastCallBack::Of<&LadderBoatViewMgr::RefreshDragSpeed>(this));
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&LadderBoatViewMgr::UnlockDam>(this));
  Send::UnregisterMsg(SendType::ShowLadderBoatGain,
                      BroadcastCallBack::Of<&LadderBoatViewMgr::ShowLadderBoatGain>(this));
}

// Gives up without a launch when the world owns no kind, the lane has no view or the pool has no
// such boat; the lane then stays without a new boat until another message asks for one.
void LadderBoatViewMgr::CreateBoat(int lane) {
  LadderBoatInfo* kind = LadderBoatMgr::Instance().GetRandomUnlockBoat();
  if (kind == nullptr) return;
  LadderItemView* view = WorldViewMgr::Instance().GetLadderItemView(lane);
  if (view == nullptr) return;
  engine::GameObject* go =
      ObjectPool::Instance().Get("Boat", "Boat" + std::to_string(kind->refLadderBoat->Index), false);
  if (go == nullptr) return;
  auto* boat = go->GetComponent<LadderBoatProxy>();
  // The object was already taken from the pool, so it is handed back before leaving.
  if (boat == nullptr) {
    engine::Log::Error("Lock boat template without LadderBoatProxy: " + go->name());
    ObjectPool::Instance().Recycle(go, true);
    return;
  }
  // Lanes lie side by side along x: lane 2 starts at 1.25 + 2 * 3.3 = 7.85. The rotation is
  // cleared as well, since a pooled boat may still be turned from an earlier passage. Both are set
  // before SetData hands the boat its lane.
  go->transform()->SetPosition({startPos.x + dis * static_cast<float>(lane), startPos.y, startPos.z});
  go->transform()->SetEulerAngles(engine::Vector3::zero());
  boat->SetData(lane, kind, view);
  // A boat whose lane lacks a way point has already gone back to the pool.
  if (boat->State() != LadderBoatState::None) boatList.emplace_back(boat);
}

// The first match in launch order counts, so while a leaving boat and its successor share the
// lane, the older one sets the factor.
double LadderBoatViewMgr::GetExtraGain(int lane) const {
  for (const auto& ref : boatList) {
    const LadderBoatProxy* boat = ref.get();
    if (boat == nullptr || boat->Index() != lane || boat->Info() == nullptr) continue;
    // Gains are added, not multiplied: an extra gain of 0.5 with an escort's 0.2 gives 1.7.
    return boat->Info()->refLadderBoat->ExtraGain + 1 + boat->ProfitMul();
  }
  return 1;
}

// Without a current world, tow data or open lanes the share is 0, which lets
// LadderItemView::GetPassageTime skip the escorted estimate.
double LadderBoatViewMgr::GetEscortShare() const {
  const WorldMgr& worlds = WorldMgr::Instance();
  const int lanes = worlds.GetUnlockDamCount();
  if (worlds.curWorld == nullptr || worlds.curWorld->pullInfo == nullptr || lanes <= 0) return 0;
  // The cast keeps the division from being cut to a whole number: 2 tow boats over 5 lanes give
  // 0.4, while 7 over 5 are capped at 1.
  return std::min(1.0, static_cast<double>(worlds.curWorld->pullInfo->unlockCount) / lanes);
}

float LadderBoatViewMgr::GetEscortSpeedMul() const {
  return static_cast<float>(PullMgr::Instance().GetValue(WorldMgr::Instance().CurWorldID(), PullType::Speed));
}

// The stored value is a whole factor and callers want the surplus alone: 1.3 becomes 0.3.
double LadderBoatViewMgr::GetEscortProfitMul() const {
  return PullMgr::Instance().GetValue(WorldMgr::Instance().CurWorldID(), PullType::Profit) - 1;
}

// Must not be called while boatList is being walked, as the erase would invalidate the iterators.
void LadderBoatViewMgr::RemoveBoat(LadderBoatProxy* boat) {
  auto it =
      std::find_if(boatList.begin(), boatList.end(), [boat](const auto& ref) { return ref.get() == boat; });
  if (it != boatList.end()) boatList.erase(it);
}

void LadderBoatViewMgr::RecycleBoats(int lane) {
  // Taken out of the list first: a recycled boat no longer knows its lane.
  std::vector<engine::Ref<LadderBoatProxy>> leaving;
  std::erase_if(boatList, [lane, &leaving](const engine::Ref<LadderBoatProxy>& ref) {
    const LadderBoatProxy* boat = ref.get();
    // References whose boat is gone are swept out along the way: the answer is true for a dead one
    // and false for a live boat of another lane.
    if (boat == nullptr || boat->Index() != lane) return boat == nullptr;
    leaving.push_back(ref);
    return true;
  });
  // By now boatList is settled, so a boat that calls RemoveBoat while it is recycled disturbs no
  // walk and is simply not found.
  for (const auto& ref : leaving) {
    if (LadderBoatProxy* boat = ref.get()) boat->Recycle();
  }
}

// The result lives in relayList and is refilled by each call, so a returned reference holds one
// lane's boats only until the next call. Walking this copy lets a relay remove boats from
// boatList.
const std::vector<engine::Ref<LadderBoatProxy>>& LadderBoatViewMgr::BoatsOf(int lane) {
  relayList.clear();
  for (const auto& ref : boatList) {
    if (const LadderBoatProxy* boat = ref.get(); boat != nullptr && boat->Index() == lane)
      relayList.push_back(ref);
  }
  return relayList;
}

void LadderBoatViewMgr::OnCreateLadderBoat(const MsgArgs& args) { CreateBoat(ArgAt<int>(args, 0)); }

void LadderBoatViewMgr::StartBattle(const MsgArgs&) {
  const WorldMgr& worlds = WorldMgr::Instance();
  if (worlds.curWorld == nullptr || worlds.GetWorldType() != WorldType::Ladder) return;
  const int lanes = worlds.GetUnlockDamCount();
  // Fills each open lane once, with a draw of its own per lane, so three open lanes get boats in
  // lanes 0, 1 and 2.
  for (int lane = 0; lane < lanes; ++lane) CreateBoat(lane);
}

void LadderBoatViewMgr::UnlockDam(const MsgArgs& args) {
  const WorldMgr& worlds = WorldMgr::Instance();
  if (worlds.curWorld == nullptr || worlds.GetWorldType() != WorldType::Ladder) return;
  // The first argument is the lane that was opened; the others keep the boats they have.
  CreateBoat(ArgAt<int>(args, 0));
}

void LadderBoatViewMgr::RecycleAllPeople(const MsgArgs&) {
  // Recycled boats do not report back: the list is walked as it stands and then emptied.
  for (const auto& ref : boatList) {
    if (LadderBoatProxy* boat = ref.get()) boat->Recycle();
  }
  boatList.clear();
}

// A lane can send this twice for one chamber, from OpenDoorFinish and from PullFinish. The state
// check keeps a boat that is already under way from being sent on again.
void LadderBoatViewMgr::LadderBoatMoveNext(const MsgArgs& args) {
  for (const auto& ref : BoatsOf(ArgAt<int>(args, 0))) {
    LadderBoatProxy* boat = ref.get();
    if (boat == nullptr) continue;
    const LadderBoatState state = boat->State();
    if (state == LadderBoatState::WaitDoor || state == LadderBoatState::WaitCloseDoor)
      boat->SwitchState(LadderBoatState::MoveNext);
  }
}

void LadderBoatViewMgr::LadderBoatMoveOut(const MsgArgs& args) {
  for (const auto& ref : BoatsOf(ArgAt<int>(args, 0))) {
    LadderBoatProxy* boat = ref.get();
    // Unlike the call to move on, this one comes when the exit gate stands open, so a boat still
    // in WaitDoor is left alone.
    if (boat != nullptr && boat->State() == LadderBoatState::WaitCloseDoor) boat->CheckMoveOut();
  }
}

void LadderBoatViewMgr::RefreshDragSpeed(const MsgArgs& args) {
  for (const auto& ref : BoatsOf(ArgAt<int>(args, 0))) {
    if (LadderBoatProxy* boat = ref.get()) boat->RefreshDragSpeed();
  }
}

void LadderBoatViewMgr::ShowLadderBoatGain(const MsgArgs& args) {
  // Argument order is fixed by LadderItemView::GetGain: lane, prestige profit, gain. The last two
  // must be sent as doubles.
  const double prestigeProfit = ArgAt<double>(args, 1);
  const double gain = ArgAt<double>(args, 2);
  for (const auto& ref : BoatsOf(ArgAt<int>(args, 0))) {
    if (LadderBoatProxy* boat = ref.get()) boat->ShowGain(prestigeProfit, gain);
  }
}

}  // namespace rw
