// The world reset as a player reaches it: from world 60 the next arrow offers the new-world window,
// its confirm darkens the screen, every progression manager resets under the fade, the fade lifts
// over world 1 and play goes on there, also after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/PeopleMgr.h"
#include "actors/people/PhotoManProxy.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/PullMgr.h"
#include "facilities/port/PortInfo.h"
#include "facilities/port/PortMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "meta/CEOMgr.h"
#include "types/DarkType.h"
#include "ui/TopDataWindow.h"
#include "world/BuildMgr.h"
#include "world/DamItemView.h"
#include "world/UpgradeMgr.h"
#include "world/WorldTestSupport.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"

namespace rw::test {
namespace {

constexpr int kLockWorld = 2;

// What the reset must leave behind, read from the managers.
struct Progress {
  double gold = 0;
  double diamond = 0;
  double offsetGold = 0;
  double tickets = 0;
  int curWorld = 0;
  int maxWorld = 0;
  int ceoHires = 0;
  std::vector<int> ceoLevels;
  std::vector<int> researchLevels;
  std::vector<int> portLevels;
  std::vector<int> factoryLevels;
  std::vector<int> pullLevels;
  std::vector<UnlockState> lockBoats;
  std::vector<int> workerLevels;
  std::vector<bool> workersHired;
  std::vector<int> floorLevels;
  std::vector<int> floorPrestige;
  std::vector<UnlockState> floorStates;
};

template <class Mgr>
std::vector<int> LevelsOf(int worldID) {
  std::vector<int> levels;
  for (const auto* item : Mgr::Instance().GetList(worldID)) levels.push_back(item->Level());
  return levels;
}

Progress Read() {
  Progress p;
  p.gold = Wallet().Gold();
  p.diamond = Wallet().Diamond();
  p.offsetGold = Wallet().OffsetGold();
  p.tickets = Wallet().SkipADTicket();
  p.curWorld = Worlds().CurWorldID();
  p.maxWorld = Worlds().MaxUnlockWorldID();
  p.ceoHires = CEOMgr::Instance().HireCount();
  for (const auto& ceo : CEOMgr::Instance().infoList) p.ceoLevels.push_back(ceo->Lv());
  if (CEOMgr::Instance().vipCEO) p.ceoLevels.push_back(CEOMgr::Instance().vipCEO->Lv());
  for (const auto& [type, lines] : UpgradeMgr::Instance().upgradeDic) {
    for (const auto& line : lines) p.researchLevels.push_back(line->Lv());
  }
  p.portLevels = LevelsOf<PortMgr>(1);
  p.factoryLevels = LevelsOf<FactoryUpgradeMgr>(1);
  p.pullLevels = LevelsOf<PullMgr>(kLockWorld);
  for (const auto* kind : LadderBoatMgr::Instance().GetList(kLockWorld)) p.lockBoats.push_back(kind->State());
  for (const auto& worker : BuildMgr::Instance().infoDic[1]) {
    p.workerLevels.push_back(worker->Level());
    p.workersHired.push_back(worker->IsUnlock());
  }
  for (const auto& floor : Worlds().GetWorld(1)->damInfo->infoList) {
    p.floorLevels.push_back(floor->Level());
    p.floorPrestige.push_back(floor->PrestigeLv());
    p.floorStates.push_back(floor->State());
  }
  return p;
}

class ResetWorldTest : public ::testing::Test {
 protected:
  static TopDataWindow& Bar() { return *TopDataWindow::Instance(); }
  static bool Dark() { return Bar().darkAnim->gameObject()->activeSelf() || Bar().mask->activeSelf(); }
  static bool NewWorldWindowOpen() {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "NewWorldWindow") != open.end();
  }

  // Frames until a message of `type` has been recorded; false after `limit` frames.
  bool StepUntil(SendType type, int limit = 300) {
    for (int i = 0; i < limit && game.CountOf(type) == 0; ++i) game.Step();
    return game.CountOf(type) > 0;
  }

  // World 1 developed to the top with a CEO hired and a lock world's boats and tow lines bought,
  // then the player at world 60 with its first floor open and wealth in hand.
  void ReachWorldSixty() {
    game.Step(2);
    ASSERT_EQ(DevelopStartWorld(game), "");
    CEOMgr::Instance().RandomHire(false);
    for (auto* line : PullMgr::Instance().GetList(kLockWorld)) line->SetLevel(7);
    for (auto* kind : LadderBoatMgr::Instance().GetList(kLockWorld)) kind->SetState(UnlockState::Unlock);
    Wallet().SetSkipADTicket(3);
    Worlds().SetMaxUnlockWorldID(WorldMgr::LAST_WORLD_ID);
    Worlds().SetCurWorldID(WorldMgr::LAST_WORLD_ID);
    game.Restart();
    ASSERT_EQ(Worlds().CurWorldID(), WorldMgr::LAST_WORLD_ID);
    Floor(WorldMgr::LAST_WORLD_ID, 0).Unlock();
    Wallet().SetOffsetGold(5e6);
    game.Step(2);
  }

  // Taps the next arrow and the window's confirm; answers the progress read when the fade has
  // lifted again.
  Progress ResetByTaps() {
    game.ClearMessages();
    EXPECT_TRUE(game.Tap("MainWindow/Root/Bottom/btnNext"));
    EXPECT_TRUE(NewWorldWindowOpen());
    game.RunSeconds(0.5);
    EXPECT_TRUE(game.Tap("NewWorldWindow/Root/BG/btnEnter"));
    EXPECT_FALSE(NewWorldWindowOpen());
    EXPECT_TRUE(Dark());
    EXPECT_TRUE(StepUntil(SendType::ResetWorld));
    EXPECT_TRUE(StepUntil(SendType::ChangeFinish));
    game.RunSeconds(2);
    EXPECT_FALSE(Dark()) << "the fade lifts over world 1";
    return Read();
  }

  // Buys floor 0 of the current world on its panel, as a new player does first.
  bool BuyFirstFloor() {
    engine::Transform* buy =
        WorldViewMgr::Instance().View()->GetDamItemView(0)->Panel().itemGO()->transform()->Find(
            "DamUnlockUI/btnUpgrade");
    if (buy == nullptr || !game.TapObject(buy)) return false;
    game.Step(2);
    return Floor(1, 0).State() == UnlockState::Unlock;
  }

  GameHarness game;
};

TEST_F(ResetWorldTest, TheNewWorldWindowResetsTheProgressionUnderTheFadeAndPlayGoesOnInWorldOne) {
  ReachWorldSixty();
  const Progress before = Read();
  ASSERT_GT(before.ceoHires, 0);
  ASSERT_GT(*std::max_element(before.portLevels.begin(), before.portLevels.end()), 1);
  ASSERT_GT(*std::max_element(before.researchLevels.begin(), before.researchLevels.end()), 0);
  ASSERT_GT(*std::max_element(before.workerLevels.begin(), before.workerLevels.end()), 1);

  // At ResetFinishInit the managers have reset and the world list is world 1's again.
  Progress atFinish;
  struct Snapshot {
    Progress* into;
    void Take(const MsgArgs&) { *into = Read(); }
  } snapshot{&atFinish};

  Send::RegisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&Snapshot::Take>(&snapshot));
  const Progress after = ResetByTaps();
  Send::UnregisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&Snapshot::Take>(&snapshot));

  EXPECT_EQ(
      game.Sequence({SendType::EnableDark, SendType::RecycleAllPeople, SendType::ResetWorld,
                     SendType::ResetFinishInit, SendType::RefreshWorld, SendType::ChangeFinish}),
      (std::vector<SendType>{SendType::EnableDark, SendType::RecycleAllPeople, SendType::ResetWorld,
                             SendType::ResetFinishInit, SendType::RefreshWorld, SendType::ChangeFinish}));
  EXPECT_EQ(game.CountOf(SendType::ChangeWorld), 0);

  const Progress& finish = atFinish;
  for (const Progress* p : {&finish, &after}) {
    EXPECT_EQ(p->gold, 200);
    EXPECT_EQ(p->diamond, 0);
    EXPECT_EQ(p->offsetGold, 0);
    EXPECT_EQ(p->tickets, 3) << "tickets are not part of the reset";
    EXPECT_EQ(p->curWorld, 1);
    EXPECT_EQ(p->maxWorld, 1);
    EXPECT_EQ(p->ceoHires, 0);
  }
  EXPECT_EQ(CEOMgr::Instance().GetHireCost(0), 0) << "the next hire is free again";
  EXPECT_EQ(after.ceoLevels, std::vector<int>(before.ceoLevels.size(), 0));
  // The research lines are those of world 1's round again, every one at level 0.
  ASSERT_FALSE(after.researchLevels.empty());
  EXPECT_EQ(after.researchLevels, std::vector<int>(after.researchLevels.size(), 0));
  EXPECT_EQ(after.portLevels, std::vector<int>(before.portLevels.size(), 1));
  EXPECT_EQ(after.factoryLevels, std::vector<int>(before.factoryLevels.size(), 1));
  EXPECT_EQ(after.pullLevels, std::vector<int>(before.pullLevels.size(), 1));
  EXPECT_EQ(after.workerLevels, std::vector<int>(before.workerLevels.size(), 1));
  std::vector<bool> firstHired(before.workersHired.size(), false);
  firstHired.at(0) = true;
  EXPECT_EQ(after.workersHired, firstHired);
  EXPECT_EQ(after.floorLevels, std::vector<int>(before.floorLevels.size(), 1));
  EXPECT_EQ(after.floorPrestige, std::vector<int>(before.floorPrestige.size(), 0));
  for (UnlockState state : after.floorStates) EXPECT_NE(state, UnlockState::Unlock);
  // Lock-boat kind 1 is owned by every start; every other kind is locked again.
  for (size_t kind = 1; kind < after.lockBoats.size(); ++kind)
    EXPECT_EQ(after.lockBoats[kind], UnlockState::Lock);
  EXPECT_EQ(Worlds().SecondIncome(), 0);

  // Play goes on in world 1: its first floor is bought on its panel and pays.
  ASSERT_TRUE(BuyFirstFloor());
  game.RunSeconds(2);
  EXPECT_GT(Worlds().SecondIncome(), 0);

  // The reset was saved: a restart comes back to world 1 as it was left.
  const Progress played = Read();
  game.Restart();
  game.Step(2);
  const Progress restarted = Read();
  EXPECT_EQ(restarted.curWorld, 1);
  EXPECT_EQ(restarted.maxWorld, 1);
  EXPECT_EQ(restarted.ceoHires, 0);
  EXPECT_EQ(restarted.diamond, 0);
  EXPECT_EQ(restarted.researchLevels, played.researchLevels);
  EXPECT_EQ(restarted.portLevels, played.portLevels);
  EXPECT_EQ(restarted.factoryLevels, played.factoryLevels);
  EXPECT_EQ(restarted.pullLevels, played.pullLevels);
  EXPECT_EQ(restarted.workerLevels, played.workerLevels);
  EXPECT_EQ(restarted.workersHired, played.workersHired);
  EXPECT_EQ(restarted.floorLevels, played.floorLevels);
  EXPECT_EQ(restarted.floorPrestige, played.floorPrestige);
  EXPECT_EQ(restarted.floorStates, played.floorStates);
  EXPECT_EQ(restarted.floorStates.at(0), UnlockState::Unlock);
}

// Tourists climb the observation tower of a lock world only to a free viewing seat, and the seats
// come from the world's facility values: after the reset the new world models must have read them,
// or a tower bought again stays empty until the game is restarted.
TEST_F(ResetWorldTest, ATowerBoughtAgainAfterTheResetSeatsTourists) {
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLockWorld);
  LocalSave::SetInt("CUR_WORLD_ID", kLockWorld);
  LocalSave::SetString("Port_2_UNLOCK_STATE", "Unlock");
  game.Restart();
  game.RunSeconds(7.1);
  ASSERT_FALSE(PeopleMgr::Instance().photoManList.empty()) << "the open tower has visitors before the reset";

  // The new-world window's confirm darkens the screen for the reset.
  Send::SendMsg(SendType::EnableDark, {DarkType::Reset});
  ASSERT_TRUE(StepUntil(SendType::ChangeFinish));
  game.RunSeconds(2);
  ASSERT_EQ(Worlds().CurWorldID(), 1);
  EXPECT_TRUE(PeopleMgr::Instance().photoManList.empty());

  // The player opens world 1 again, goes on to the lock world and buys its tower again.
  Floor(1, 0).Unlock();
  game.Step(2);
  game.ClearMessages();
  ASSERT_TRUE(game.Tap("MainWindow/Root/Bottom/btnNext"));
  ASSERT_TRUE(StepUntil(SendType::ChangeFinish));
  game.RunSeconds(2);
  ASSERT_EQ(Worlds().CurWorldID(), kLockWorld);
  PortInfo& tower = *Worlds().curWorld->portInfo;
  ASSERT_EQ(tower.State(), UnlockState::Lock);
  Wallet().AddCoin(tower.GetUnlockCost());
  tower.TryUnlock();
  ASSERT_EQ(tower.State(), UnlockState::Unlock);

  game.RunSeconds(7.1);
  ASSERT_FALSE(PeopleMgr::Instance().photoManList.empty());
  const PhotoManProxy& tourist = *PeopleMgr::Instance().photoManList[0];
  EXPECT_GE(tourist.level, 0);
  EXPECT_GE(tourist.index, 0);
}

}  // namespace
}  // namespace rw::test
