/*
 * Keeps the list of playable worlds and one current world, turning broadcast messages and queries
 * into calls on them. The world table is repeated in rounds: the highest opened id decides how
 * many rounds are built at start, and opening the last world of a round appends the next. The list
 * owns the worlds, while the current one is a plain pointer into it that must be reset before the
 * list is emptied. Most handlers follow one path: change the current world, then recompute the
 * cached income and broadcast it. Init must run first, because the list is derived from the two
 * saved ids.
 */
#include "world/WorldMgr.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/CoDelegator.h"
#include "framework/Send.h"
#include "framework/refdata/RefWorld.h"
#include "types/ADType.h"
#include "types/BoatUpgradeType.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

// The number of table rows is also the length of a round. Row Index 2 in round 1 of a 5-row table
// has id 2 + 1 * 5 = 7. InitDic looks up id n as the last world of round 0, so it counts on the
// rows being numbered from 1 to n.
int ConfiguredWorldCount() { return static_cast<int>(RefWorld::cacheMap().size()); }

}  // namespace

// Both ids are loaded before InitDic, which sizes the list from one and picks the current world by
// the other. Messages are registered last, so no handler runs before the list has been built.
void WorldMgr::Init() {
  m_curWorldID.Load();
  m_maxUnlockWorldID.Load();
  // The range is checked before InitDic divides this value into rounds: a huge value would build a
  // huge list, and a negative one could build no round at all. Falling back to 1 still gives round
  // 0.
  if (m_maxUnlockWorldID < 1 || m_maxUnlockWorldID > LAST_WORLD_ID) {
    engine::Log::Error(
        engine::Format("MAX_UNLOCK_WORLD_ID {0} names no world that can be opened; counting from world 1",
                       MaxUnlockWorldID()));
    SetMaxUnlockWorldID(1);
  }
  InitDic();
  InitMsg();
}

// Searches by world id, not by list position, and returns nullptr for an unknown id. The pointer
// stays valid when rounds are appended, since the vector holds unique_ptrs and moves those rather
// than the worlds; it dies when ResetAllInfo clears the list.
WorldInfo* WorldMgr::GetWorld(int worldID) const {
  for (const auto& world : infoDic) {
    if (world->worldIndex == worldID) return world.get();
  }
  return nullptr;
}

// Appends one world for each table row, in the table's iteration order. IsShowNextWorld and
// IsShowPreWorld take the ends of the list as the last and first world, so rounds have to be added
// in rising order.
void WorldMgr::AddRound(int roundCount) {
  for (const auto& entry : RefWorld::cacheMap()) {
    // The id is tested before the world is built, because GetWorld returns the first match and a
    // second world with the same id could not be reached. The repeated row is skipped; the
    // remaining rows are still added.
    if (GetWorld(entry.row->Index + roundCount * ConfiguredWorldCount()) != nullptr) {
      engine::Log::Error(
          engine::Format("RefWorld Index {0} repeats a world id; the row is left out", entry.row->Index));
      continue;
    }
    infoDic.push_back(std::make_unique<WorldInfo>(*entry.row, roundCount));
  }
}

// Builds the list from the highest opened id, then picks the current world and publishes its
// income. Both Init and ResetAllInfo use it, so it registers no messages: a reset would otherwise
// register them a second time.
void WorldMgr::InitDic() {
  const int n = ConfiguredWorldCount();
  if (n == 0) {
    engine::Log::Error("WorldMgr: the world table has no rows, so there is no world to play");
  } else {
    // Integer division, with the loop including its upper bound. With 5 rows, a highest id of 4
    // gives 0 and builds round 0 alone; 5 gives 1 and builds ids 1 to 10, so the worlds after the
    // last opened one are already listed.
    const int rounds = m_maxUnlockWorldID / n;
    for (int r = 0; r <= rounds; ++r) AddRound(r);
    // Covers a store in which the last configured world already has a dam open while the highest
    // opened id is still below it. With 5 rows and a highest id of 4, an open dam in world 5 makes
    // AddDic raise the id to 5 and append round 1.
    if (rounds == 0) {
      const WorldInfo* last = GetWorld(n);
      if (last != nullptr && last->GetUnlockDamCount() >= 1) AddDic(n);
    }
  }
  // Selection waits until the rounds are complete, since the saved current world may be in any of
  // them.
  SelectCurWorld();
  RefreshSecondIncome();
}

// A saved current world that the list does not hold comes only from a damaged store: play goes
// on from the first world rather than with no world.
void WorldMgr::SelectCurWorld() {
  // An empty list leaves curWorld null, which is why the handlers and queries below test it before
  // use.
  curWorld = GetWorld(m_curWorldID);
  if (curWorld != nullptr || infoDic.empty()) return;
  const int fallback = infoDic.front()->worldIndex;
  engine::Log::Error(engine::Format("CUR_WORLD_ID {0} names no world of the list; moving to world {1}",
                                    CurWorldID(), fallback));
  // The id is changed together with the pointer: IsShowNextWorld, IsShowPreWorld and OnChangeWorld
  // work from the id, so a mismatch would make them compare or step from the wrong world.
  SetCurWorldID(fallback);
  curWorld = infoDic.front().get();
}

// Records that a world was opened and, if it is the last of its round, appends the next round.
// With 5 rows, opening id 3 can raise the highest id and does nothing more; opening id 5 also
// appends round 1 with ids 6 to 10.
void WorldMgr::AddDic(int index) {
  // The highest id only rises here, so a message for a world opened earlier cannot lower it.
  if (m_maxUnlockWorldID < index) SetMaxUnlockWorldID(index);
  const int n = ConfiguredWorldCount();
  // The zero test has to come first, because the remainder by zero is undefined.
  if (n == 0 || index % n != 0) return;
  const int round = index / n;
  // A repeated opening message must not append the round twice.
  if (std::any_of(infoDic.begin(), infoDic.end(),
                  [round](const auto& w) { return w->roundCount == round; })) {
    return;
  }
  // A refresh still waiting from an earlier round is dropped. The one started below walks the
  // whole list, so it covers both rounds.
  StopDelayRefresh();
  AddRound(round);
  Send::SendMsg(SendType::IncreaseWorld);
  delayRefreshNewWorld = CoDelegator::StartRoutine(DelayRefreshNewWorld());
}

// Refreshes every world a short while after a round was appended, then publishes the income again.
// It reads infoDic after the wait, so it works on the list as it stands at that moment.
engine::Routine WorldMgr::DelayRefreshNewWorld() {
  co_await engine::WaitForSeconds{0.1f};
  // The handle is emptied before the work starts, so a StopDelayRefresh from here on finds nothing
  // pending and does not try to stop the routine that is already running.
  delayRefreshNewWorld = {};
  for (const auto& world : infoDic) world->RefreshWorldData();
  RefreshSecondIncome();
}

// An empty handle means that no refresh is waiting. Clearing it after the stop keeps that true for
// the next call.
void WorldMgr::StopDelayRefresh() {
  if (!delayRefreshNewWorld) return;
  CoDelegator::StopRoutine(delayRefreshNewWorld);
  delayRefreshNewWorld = {};
}

// Caches the current world's income, or 0 when there is none, and then announces it. The value is
// stored before the message goes out, so a listener that reads it back gets the new figure. Call
// it after the changes that affect income.
void WorldMgr::RefreshSecondIncome() {
  m_secondIncome = curWorld != nullptr ? curWorld->GetIncome() : 0;
  Send::SendMsg(SendType::SecondIncomeChange);
}

// Returns to world 1 with a freshly built list. The ids are set first because InitDic reads them
// to decide the number of rounds and the current world.
void WorldMgr::ResetAllInfo() {
  SetCurWorldID(1);
  SetMaxUnlockWorldID(1);
  // The scene shows these worlds and must let go of them before they are reset and dropped: a
  // reset drops each floor's construction entries, which a bound floor panel still counts on.
  WorldViewMgr::Instance().ReleaseWorld();
  // Each world is reset while it still exists, since the rebuilt list holds new objects created
  // from the table.
  for (const auto& world : infoDic) world->ResetAll();
  // curWorld does not own its world, so it is nulled before clear() destroys the object it points
  // to.
  curWorld = nullptr;
  infoDic.clear();
  InitDic();
  RefreshSecondIncome();
}

void WorldMgr::Update() {
  if (curWorld != nullptr) curWorld->Update();
}

// There is a next world when the current one is not the last in the list and has at least one dam
// open. The null test comes first because back() on an empty vector is undefined, and a non-null
// curWorld implies a filled list.
bool WorldMgr::IsShowNextWorld() const {
  return curWorld != nullptr && m_curWorldID != infoDic.back()->worldIndex &&
         curWorld->GetUnlockDamCount() >= 1;
}

// Going back needs no open dam, unlike going forward; being anywhere but in the first world is
// enough.
bool WorldMgr::IsShowPreWorld() const {
  return curWorld != nullptr && m_curWorldID != infoDic.front()->worldIndex;
}

// ---- Messages ----

void WorldMgr::InitMsg() {
  // Each registration here has a matching line in ClearMsg with the same message and handler, and
  // a new one needs both. The callbacks are bound to this object, so it has to outlive its
  // registrations.
  Send::RegisterMsg(SendType::UseAD, BroadcastCallBack::Of<&WorldMgr::OnUseAD>(this));
  Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&WorldMgr::OnStartBattle>(this));
  Send::RegisterMsg(SendType::RefreshIncome, BroadcastCallBack::Of<&WorldMgr::OnRefreshIncome>(this));
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&WorldMgr::OnUnlockDam>(this));
  Send::RegisterMsg(SendType::TotalBoostMulChange,
                    BroadcastCallBack::Of<&WorldMgr::OnTotalBoostMulChange>(this));
  Send::RegisterMsg(SendType::CollectOffsetGold, BroadcastCallBack::Of<&WorldMgr::OnCollectOffsetGold>(this));
  Send::RegisterMsg(SendType::RefreshAllFloorGain,
                    BroadcastCallBack::Of<&WorldMgr::OnRefreshAllFloorGain>(this));
  Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&WorldMgr::OnCEOUpgrade>(this));
  Send::RegisterMsg(SendType::ResearchRefresh, BroadcastCallBack::Of<&WorldMgr::OnResearchRefresh>(this));
  Send::RegisterMsg(SendType::EnableDetail, BroadcastCallBack::Of<&WorldMgr::OnEnableDetail>(this));
  Send::RegisterMsg(SendType::ChangeWorld, BroadcastCallBack::Of<&WorldMgr::OnChangeWorld>(this));
  Send::RegisterMsg(SendType::WorldUnlock, BroadcastCallBack::Of<&WorldMgr::OnWorldUnlock>(this));
  Send::RegisterMsg(SendType::DamUpgradeSuccess, BroadcastCallBack::Of<&WorldMgr::OnDamUpgradeSuccess>(this));
  Send::RegisterMsg(SendType::RefreshWorldData, BroadcastCallBack::Of<&WorldMgr::OnRefreshWorldData>(this));
  Send::RegisterMsg(SendType::AddBuildOffset, BroadcastCallBack::Of<&WorldMgr::OnAddBuildOffset>(this));
  Send::RegisterMsg(SendType::AddBuildCount, BroadcastCallBack::Of<&WorldMgr::OnAddBuildCount>(this));
  Send::RegisterMsg(SendType::AddUseTree, BroadcastCallBack::Of<&WorldMgr::OnAddUseTree>(this));
  Send::RegisterMsg(SendType::PauseADCar, BroadcastCallBack::Of<&WorldMgr::OnPauseADCar>(this));
  Send::RegisterMsg(SendType::ADMinusOffset, BroadcastCallBack::Of<&WorldMgr::OnADMinusOffset>(this));
  Send::RegisterMsg(SendType::UnlockDynamo, BroadcastCallBack::Of<&WorldMgr::OnUnlockDynamo>(this));
  Send::RegisterMsg(SendType::AddFactoyCurBatteryCount,
                    BroadcastCallBack::Of<&WorldMgr::OnAddFactoyCurBatteryCount>(this));
  Send::RegisterMsg(SendType::AddForkliftWait, BroadcastCallBack::Of<&WorldMgr::OnAddForkliftWait>(this));
  Send::RegisterMsg(SendType::DecreaseFactoryCurBattery,
                    BroadcastCallBack::Of<&WorldMgr::OnDecreaseFactoryCurBattery>(this));
  Send::RegisterMsg(SendType::AddFlyingCount, BroadcastCallBack::Of<&WorldMgr::OnAddFlyingCount>(this));
  Send::RegisterMsg(SendType::PortGainOnce, BroadcastCallBack::Of<&WorldMgr::OnPortGainOnce>(this));
  Send::RegisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of<&WorldMgr::OnBoatUpgrade>(this));
  Send::RegisterMsg(SendType::ReleaseUseTower, BroadcastCallBack::Of<&WorldMgr::OnReleaseUseTower>(this));
  Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack::Of<&WorldMgr::OnSaveGame>(this));
  Send::RegisterMsg(SendType::UnlockSpot, BroadcastCallBack::Of<&WorldMgr::OnUnlockSpot>(this));
  Send::RegisterMsg(SendType::PullUpgrade, BroadcastCallBack::Of<&WorldMgr::OnPullUpgrade>(this));
  Send::RegisterMsg(SendType::UnlockService, BroadcastCallBack::Of<&WorldMgr::OnUnlockService>(this));
  Send::RegisterMsg(SendType::AddServicePeopleCount,
                    BroadcastCallBack::Of<&WorldMgr::OnAddServicePeopleCount>(this));
  Send::RegisterMsg(SendType::TryGetScanningGain,
                    BroadcastCallBack::Of<&WorldMgr::OnTryGetScanningGain>(this));
  Send::RegisterMsg(SendType::EnableCreateFishBox,
                    BroadcastCallBack::Of<&WorldMgr::OnEnableCreateFishBox>(this));
  Send::RegisterMsg(SendType::BoatDriveOut, BroadcastCallBack::Of<&WorldMgr::OnBoatDriveOut>(this));
  Send::RegisterMsg(SendType::EnableCountShadowFish,
                    BroadcastCallBack::Of<&WorldMgr::OnEnableCountShadowFish>(this));
}

// Mirrors InitMsg line by line. A handler left out here would stay registered and could be called
// on a destroyed object.
void WorldMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::UseAD, BroadcastCallBack::Of<&WorldMgr::OnUseAD>(this));
  Send::UnregisterMsg(SendType::StartBattle, BroadcastCallBack::Of<&WorldMgr::OnStartBattle>(this));
  Send::UnregisterMsg(SendType::RefreshIncome, BroadcastCallBack::Of<&WorldMgr::OnRefreshIncome>(this));
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&WorldMgr::OnUnlockDam>(this));
  Send::UnregisterMsg(SendType::TotalBoostMulChange,
                      BroadcastCallBack::Of<&WorldMgr::OnTotalBoostMulChange>(this));
  Send::UnregisterMsg(SendType::CollectOffsetGold,
                      BroadcastCallBack::Of<&WorldMgr::OnCollectOffsetGold>(this));
  Send::UnregisterMsg(SendType::RefreshAllFloorGain,
                      BroadcastCallBack::Of<&WorldMgr::OnRefreshAllFloorGain>(this));
  Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&WorldMgr::OnCEOUpgrade>(this));
  Send::UnregisterMsg(SendType::ResearchRefresh, BroadcastCallBack::Of<&WorldMgr::OnResearchRefresh>(this));
  Send::UnregisterMsg(SendType::EnableDetail, BroadcastCallBack::Of<&WorldMgr::OnEnableDetail>(this));
  Send::UnregisterMsg(SendType::ChangeWorld, BroadcastCallBack::Of<&WorldMgr::OnChangeWorld>(this));
  Send::UnregisterMsg(SendType::WorldUnlock, BroadcastCallBack::Of<&WorldMgr::OnWorldUnlock>(this));
  Send::UnregisterMsg(SendType::DamUpgradeSuccess,
                      BroadcastCallBack::Of<&WorldMgr::OnDamUpgradeSuccess>(this));
  Send::UnregisterMsg(SendType::RefreshWorldData, BroadcastCallBack::Of<&WorldMgr::OnRefreshWorldData>(this));
  Send::UnregisterMsg(SendType::AddBuildOffset, BroadcastCallBack::Of<&WorldMgr::OnAddBuildOffset>(this));
  Send::UnregisterMsg(SendType::AddBuildCount, BroadcastCallBack::Of<&WorldMgr::OnAddBuildCount>(this));
  Send::UnregisterMsg(SendType::AddUseTree, BroadcastCallBack::Of<&WorldMgr::OnAddUseTree>(this));
  Send::UnregisterMsg(SendType::PauseADCar, BroadcastCallBack::Of<&WorldMgr::OnPauseADCar>(this));
  Send::UnregisterMsg(SendType::ADMinusOffset, BroadcastCallBack::Of<&WorldMgr::OnADMinusOffset>(this));
  Send::UnregisterMsg(SendType::UnlockDynamo, BroadcastCallBack::Of<&WorldMgr::OnUnlockDynamo>(this));
  Send::UnregisterMsg(SendType::AddFactoyCurBatteryCount,
                      BroadcastCallBack::Of<&WorldMgr::OnAddFactoyCurBatteryCount>(this));
  Send::UnregisterMsg(SendType::AddForkliftWait, BroadcastCallBack::Of<&WorldMgr::OnAddForkliftWait>(this));
  Send::UnregisterMsg(SendType::DecreaseFactoryCurBattery,
                      BroadcastCallBack::Of<&WorldMgr::OnDecreaseFactoryCurBattery>(this));
  Send::UnregisterMsg(SendType::AddFlyingCount, BroadcastCallBack::Of<&WorldMgr::OnAddFlyingCount>(this));
  Send::UnregisterMsg(SendType::PortGainOnce, BroadcastCallBack::Of<&WorldMgr::OnPortGainOnce>(this));
  Send::UnregisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of<&WorldMgr::OnBoatUpgrade>(this));
  Send::UnregisterMsg(SendType::ReleaseUseTower, BroadcastCallBack::Of<&WorldMgr::OnReleaseUseTower>(this));
  Send::UnregisterMsg(SendType::SaveGame, BroadcastCallBack::Of<&WorldMgr::OnSaveGame>(this));
  Send::UnregisterMsg(SendType::UnlockSpot, BroadcastCallBack::Of<&WorldMgr::OnUnlockSpot>(this));
  Send::UnregisterMsg(SendType::PullUpgrade, BroadcastCallBack::Of<&WorldMgr::OnPullUpgrade>(this));
  Send::UnregisterMsg(SendType::UnlockService, BroadcastCallBack::Of<&WorldMgr::OnUnlockService>(this));
  Send::UnregisterMsg(SendType::AddServicePeopleCount,
                      BroadcastCallBack::Of<&WorldMgr::OnAddServicePeopleCount>(this));
  Send::UnregisterMsg(SendType::TryGetScanningGain,
                      BroadcastCallBack::Of<&WorldMgr::OnTryGetScanningGain>(this));
  Send::UnregisterMsg(SendType::EnableCreateFishBox,
                      BroadcastCallBack::Of<&WorldMgr::OnEnableCreateFishBox>(this));
  Send::UnregisterMsg(SendType::BoatDriveOut, BroadcastCallBack::Of<&WorldMgr::OnBoatDriveOut>(this));
  Send::UnregisterMsg(SendType::EnableCountShadowFish,
                      BroadcastCallBack::Of<&WorldMgr::OnEnableCountShadowFish>(this));
}

// The arguments are the on/off flag and then the ad type. Income is published again for DoubleGain
// alone; the other types skip that step.
void WorldMgr::OnUseAD(const MsgArgs& args) {
  if (curWorld == nullptr) return;
  const auto type = ArgAt<ADType>(args, 1);
  curWorld->UseAD(ArgAt<bool>(args, 0), type);
  if (type == ADType::DoubleGain) RefreshSecondIncome();
}

// Income is refreshed once the world has started, and RefreshShow goes out last, so a listener
// that queries the manager sees the started state.
void WorldMgr::OnStartBattle(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->StartBattle();
  RefreshSecondIncome();
  Send::SendMsg(SendType::RefreshShow);
}

void WorldMgr::OnRefreshIncome(const MsgArgs&) { RefreshSecondIncome(); }

// The arguments are the dam index, the world id and the camera flag. Unlike most handlers this one
// addresses a world by id, which need not be the current one; an unknown id is ignored.
void WorldMgr::OnUnlockDam(const MsgArgs& args) {
  if (WorldInfo* world = GetWorld(ArgAt<int>(args, 1)))
    world->UnlockDam(ArgAt<int>(args, 0), ArgAt<bool>(args, 2));
}

// The floors recompute their gain before the income is read, so the published total is taken after
// the new multiplier has been applied to them.
void WorldMgr::OnTotalBoostMulChange(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->RefreshAllFloorGain();
  RefreshSecondIncome();
}

void WorldMgr::OnCollectOffsetGold(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->CollectOffsetGold();
}

void WorldMgr::OnRefreshAllFloorGain(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->RefreshAllFloorGain();
  RefreshSecondIncome();
}

void WorldMgr::OnCEOUpgrade(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->CEOUpgrade();
  RefreshSecondIncome();
}

// Research touches both the floor gains and the generators, so both are renewed before the income
// is published.
void WorldMgr::OnResearchRefresh(const MsgArgs&) {
  if (curWorld != nullptr) {
    curWorld->RefreshAllFloorGain();
    curWorld->RefreshDynamoData();
  }
  RefreshSecondIncome();
}

// Keeps at most one detail index open, with -1 for none. If 1 is open and 3 is opened, CloseDetail
// goes out for 1 and then 3 is stored; opening 3 again sends nothing. Closing sends the stored
// index before forgetting it, so the message still names the panel that was open.
void WorldMgr::OnEnableDetail(const MsgArgs& args) {
  if (!ArgAt<bool>(args, 0)) {
    Send::SendMsg(SendType::CloseDetail, {curDetailIndex});
    curDetailIndex = -1;
    return;
  }
  const int index = ArgAt<int>(args, 1);
  if (curDetailIndex != -1 && curDetailIndex != index) Send::SendMsg(SendType::CloseDetail, {curDetailIndex});
  curDetailIndex = index;
}

void WorldMgr::OnChangeWorld(const MsgArgs& args) {
  // Without a current world there is nothing to leave or to step from, so the message is dropped
  // and no RefreshWorld is sent.
  if (curWorld == nullptr) return;
  // The wallet heard this message first and has paid the uncollected gold out; the floors of the
  // world being left must let go of it too, or coming back would show, and collect, it again.
  curWorld->CollectOffsetGold();
  // True steps to the next id and false to the previous one. The list itself sets the limit: from
  // world 1, false gives 0, GetWorld finds nothing and the fallback below applies.
  int target = m_curWorldID + (ArgAt<bool>(args, 0) ? 1 : -1);
  WorldInfo* entered = GetWorld(target);
  if (entered == nullptr) {
    // The screen fade waits for the rebuilt scene, so the current world is entered again.
    engine::Log::Error(
        engine::Format("ChangeWorld: there is no world {0}; staying in world {1}", target, CurWorldID()));
    target = m_curWorldID;
    // Target and pointer are both set back, so the rest of the method runs unchanged, clearing the
    // current world and entering it again.
    entered = curWorld;
  }
  // The world being left is cleared before the switch. After it, curWorld would name the world
  // being entered and the wrong one would be cleared.
  curWorld->Clear();
  SetCurWorldID(target);
  curWorld = entered;
  curWorld->RefreshAllFloorGain();
  // Research is kept per world: the generators entered fill with this world's bonus.
  curWorld->RefreshDynamoData();
  // Comes after the switch, so the factory is offered in the world just entered.
  curWorld->SetFactory();
  // Read after the floor gains of the entered world have been renewed, so the total does not rest
  // on figures from its last visit.
  RefreshSecondIncome();
  // Sent once id, pointer and income all belong to the entered world, because listeners that
  // rebuild from the manager's queries would otherwise mix two worlds.
  Send::SendMsg(SendType::RefreshWorld);
  // The timed ad rewards are kept per world, so both counters are told whether the entered world
  // has one running, and a counter from the world just left does not carry over.
  Send::SendMsg(SendType::EnableADCarCounter, {curWorld->adCarInUse});
  Send::SendMsg(SendType::EnableGoldDolphinCounter, {curWorld->goldDolphinInUse});
}

// AddDic decides whether the opened id brings a new round, so every opening is passed to it. World
// 2 additionally ends the tip guide.
void WorldMgr::OnWorldUnlock(const MsgArgs& args) {
  const int id = ArgAt<int>(args, 0);
  AddDic(id);
  if (id == 2) Send::SendMsg(SendType::StopTipGuide);
}

// The cached income is already renewed when the world's own reaction to the upgrade runs.
void WorldMgr::OnDamUpgradeSuccess(const MsgArgs&) {
  RefreshSecondIncome();
  if (curWorld != nullptr) curWorld->DamUpgradeSuccess();
}

// Does at once, for the whole list, what DelayRefreshNewWorld does after its wait. Worlds other
// than the current one are included, since they keep their own data.
void WorldMgr::OnRefreshWorldData(const MsgArgs&) {
  for (const auto& world : infoDic) world->RefreshWorldData();
  RefreshSecondIncome();
}

// This and the similar handlers below forward to the current world alone. With no current world
// the message is dropped without an error.
void WorldMgr::OnAddBuildOffset(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->AddBuildOffset(ArgAt<int>(args, 0));
}

void WorldMgr::OnAddBuildCount(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->AddBuildCount(ArgAt<BuildItemType>(args, 0));
}

void WorldMgr::OnAddUseTree(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->AddUseTree();
}

// A pause or resume gets through only while the ad car is in use, so one that arrives after the
// car's time has ended does not touch the world's pause state.
void WorldMgr::OnPauseADCar(const MsgArgs& args) {
  if (curWorld != nullptr && curWorld->adCarInUse) curWorld->PauseADCar(ArgAt<bool>(args, 0));
}

void WorldMgr::OnADMinusOffset(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->ADMinusOffset(ArgAt<BuildItemType>(args, 0), ArgAt<int>(args, 1));
}

void WorldMgr::OnUnlockDynamo(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->SetDynamoToWait(ArgAt<int>(args, 0));
}

void WorldMgr::OnAddFactoyCurBatteryCount(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->AddFactoyCurBatteryCount();
}

// The flag says whether the forklift joins or leaves the wait. It travels as a raw pointer that is
// handed straight on; the manager neither stores nor frees it.
void WorldMgr::OnAddForkliftWait(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->AddForkliftWait(ArgAt<bool>(args, 0), ArgAt<WaitingForklift*>(args, 1));
}

void WorldMgr::OnDecreaseFactoryCurBattery(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->DecreaseFactoryCurBattery();
}

void WorldMgr::OnAddFlyingCount(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->AddFlyingCount();
}

void WorldMgr::OnPortGainOnce(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->PortGainOnce();
}

// Boat upgrades of kinds other than Count are ignored here, since only that kind goes on to
// WorldInfo::BoatUpgrade.
void WorldMgr::OnBoatUpgrade(const MsgArgs& args) {
  if (curWorld != nullptr && ArgAt<BoatUpgradeType>(args, 0) == BoatUpgradeType::Count)
    curWorld->BoatUpgrade();
}

// The arguments are the level and then the index, the same order in which GetViewPos fills its two
// results.
void WorldMgr::OnReleaseUseTower(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->ReleaseUseTower(ArgAt<int>(args, 0), ArgAt<int>(args, 1));
}

// The gold and diamonds waiting on the pier live in memory only: the game banks them whenever it
// saves (pause, focus loss, quit), as leaving the world does, so that quitting loses none of them.
void WorldMgr::OnSaveGame(const MsgArgs&) {
  // portInfo is used without a null test, as in WorldInfo's own port getters, so each world must
  // have a port model even while its port is closed.
  if (curWorld != nullptr) curWorld->portInfo->BankCurrency();
}

void WorldMgr::OnUnlockSpot(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->UnlockSpot(ArgAt<int>(args, 0));
}

void WorldMgr::OnEnableCreateFishBox(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->EnableCreateFishBox(ArgAt<bool>(args, 0));
}

void WorldMgr::OnPullUpgrade(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->PullUpgrade(ArgAt<PullType>(args, 0));
}

void WorldMgr::OnUnlockService(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->UnlockService(ArgAt<int>(args, 0));
}

void WorldMgr::OnAddServicePeopleCount(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->AddServicePeopleCount();
}

void WorldMgr::OnTryGetScanningGain(const MsgArgs& args) {
  if (curWorld != nullptr) curWorld->TryGetScanningGain(ArgAt<int>(args, 0));
}

void WorldMgr::OnBoatDriveOut(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->BoatDriveOut();
}

void WorldMgr::OnEnableCountShadowFish(const MsgArgs&) {
  if (curWorld != nullptr) curWorld->EnableCountShadowFish();
}

// ---- Queries of the current world ----

WorldType WorldMgr::GetWorldType() const {
  // The queries below answer with a neutral value when there is no current world, so callers need
  // no test of their own. Normal is also a real world type, so this result alone cannot tell the
  // two cases apart.
  return curWorld != nullptr ? curWorld->GetWorldType() : WorldType::Normal;
}
int WorldMgr::GetWorldIndex() const { return curWorld != nullptr ? curWorld->GetWorldIndex() : 0; }
ShowType WorldMgr::GetCurWorldShowType() const {
  return curWorld != nullptr ? curWorld->GetShowType() : ShowType::SingleMove;
}
int WorldMgr::GetUnlockDamCount() const { return curWorld != nullptr ? curWorld->GetUnlockDamCount() : 0; }
int WorldMgr::GetCanUpgradeCount() const { return curWorld != nullptr ? curWorld->GetCanUpgradeCount() : 0; }
bool WorldMgr::IsLastFloorCanUnlock() const {
  return curWorld != nullptr && curWorld->IsLastFloorCanUnlock();
}
// This query and the next use -1 for no world, because 0 could be mistaken for the first floor.
int WorldMgr::GetWaitCountIndex() const { return curWorld != nullptr ? curWorld->GetWaitCountIndex() : -1; }
int WorldMgr::GetBuildingIndex() const { return curWorld != nullptr ? curWorld->GetBuildingIndex() : -1; }
// With no world the answer is true, the reverse of the other yes/no queries here: nothing is under
// construction, so nothing is unfinished.
bool WorldMgr::CheckCurFinish() const { return curWorld == nullptr || curWorld->CheckCurFinish(); }
BuildItemType WorldMgr::GetCurBuildType() const {
  return curWorld != nullptr ? curWorld->GetCurBuildType() : BuildItemType::Wood;
}
int WorldMgr::GetBuildLeftCount() const { return curWorld != nullptr ? curWorld->GetBuildLeftCount() : 0; }
int WorldMgr::GetUseTreeCount(int index) const {
  return curWorld != nullptr ? curWorld->GetUseTreeCount(index) : 0;
}
int WorldMgr::GetDamLevelForFactory() const {
  return curWorld != nullptr ? curWorld->GetDamLevelForFactory() : 0;
}
double WorldMgr::GetUnlockCostByIndex(int index) const {
  return curWorld != nullptr ? curWorld->GetUnlockCostByIndex(index) : 0;
}
double WorldMgr::GetUpgradeCostByIndexLevel(int damIndex, int targetLevel) const {
  return curWorld != nullptr ? curWorld->GetUpgradeCostByIndexLevel(damIndex, targetLevel) : 0;
}
double WorldMgr::GetSecondIncomeByIndexLevel(int damIndex, int targetLevel) const {
  return curWorld != nullptr ? curWorld->GetSecondIncomeByIndexLevel(damIndex, targetLevel) : 0;
}
bool WorldMgr::CheckPortUnlock() const { return curWorld != nullptr && curWorld->CheckPortUnlock(); }
bool WorldMgr::CheckPortCurrency() const { return curWorld != nullptr && curWorld->CheckPortCurrency(); }
bool WorldMgr::CheckCanTip() const { return curWorld != nullptr && curWorld->CheckCanTip(); }
double WorldMgr::GetPortGain() const { return curWorld != nullptr ? curWorld->GetPortGain() : 0; }
// Both results are set to -1 before the world is asked, so the caller gets defined values even
// when there is no world or the port model writes nothing. The method can be const although
// WorldInfo::GetViewPos is not, because const here covers the pointer and not the world behind it.
void WorldMgr::GetViewPos(int& level, int& index) const {
  level = -1;
  index = -1;
  if (curWorld != nullptr) curWorld->GetViewPos(level, index);
}
// A result of 0 has several causes: no current world, a world without a generator model, or a
// model with none unlocked. The factory queries below are layered the same way, with the missing
// world caught here and the missing model in WorldInfo.
int WorldMgr::GetUnlockDynamoCount() const {
  return curWorld != nullptr ? curWorld->GetUnlockDynamoCount() : 0;
}
bool WorldMgr::CheckFactoryUnlock() const { return curWorld != nullptr && curWorld->CheckFactoryUnlock(); }
int WorldMgr::GetTruckLevel() const { return curWorld != nullptr ? curWorld->GetTruckLevel() : 0; }
int WorldMgr::GetForkliftLevel() const { return curWorld != nullptr ? curWorld->GetForkliftLevel() : 0; }
// The zero vector stands for no world as well as for a world without a factory model, so a caller
// for whom that matters should ask CheckFactoryUnlock first.
engine::Vector3 WorldMgr::GetBatteryLastPos(int index) const {
  return curWorld != nullptr ? curWorld->GetBatteryLastPos(index) : engine::Vector3::zero();
}
double WorldMgr::GetFishingSpotGain(int index) const {
  return curWorld != nullptr ? curWorld->GetFishingSpotGain(index) : 0;
}
int WorldMgr::GetDolphinMoveFlagCount() const {
  return curWorld != nullptr ? curWorld->GetDolphinMoveFlagCount() : 0;
}

}  // namespace rw
