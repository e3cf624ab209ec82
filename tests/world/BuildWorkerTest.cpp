#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/services/EventLog.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "meta/ADHelper.h"
#include "meta/GuideMgr.h"
#include "world/BuildMgr.h"
#include "world/DamCurves.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Hire prices in world 1: worker 0 is free, worker i pays the unlock of floor number i + 1.
constexpr double kWorld1UnlockPrices[] = {0, 8e3, 1.4e5, 2e6, 2.6e7};

// ---- The workers as written down for the designers ----

// Levels at which a worker carries one piece more: the first at 1, then 4, 6, 8, 10, 18, 21, 24
// and 27 levels apart.
std::vector<int> CapacityLevels() {
  std::vector<int> levels{1};
  for (int step : {4, 6, 8, 10, 18, 21, 24, 27}) levels.push_back(levels.back() + step);
  return levels;
}

int CapacityAt(int level) {
  int capacity = 0;
  for (int step : CapacityLevels()) capacity += step <= level ? 1 : 0;
  return capacity;
}

float CapacityProgressAt(int level) {
  if (level == 1) return 0;
  const std::vector<int> steps = CapacityLevels();
  std::size_t next = 0;
  while (steps[next] <= level) ++next;
  if (steps[next] > 100) return 1;
  return static_cast<float>(level - steps[next - 1]) / static_cast<float>(steps[next] - steps[next - 1]);
}

// Worker i at level L is priced as its own floor at levels 1 to 26, the next floor from level 27
// on at 2 to 26, and so on; past the top floor the level part keeps growing on floor 4.
double WorkerPrice(int w, int i, int level) {
  int floor = i;
  int part = level;
  if (level >= 2) {
    floor = i + (level - 2) / 25;
    part = (level - 2) % 25 + 2;
  }
  if (floor > 4) {
    part += 25 * (floor - 4);
    floor = 4;
  }
  return DamCurves::UpgradeCost(w, floor, part, 1, 0);
}

BuildItemInfo& Worker(int index) { return *BuildMgr::Instance().GetCurList().at(index); }

TEST(BuildWorkerTest, PricesSpeedsAndCapacitiesFollowTheirCurvesOverEveryLevel) {
  GameHarness game;
  ASSERT_EQ(BuildMgr::Instance().GetCurList().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    BuildItemInfo& worker = Worker(i);
    EXPECT_EQ(worker.curIndex, i);
    EXPECT_EQ(worker.GetUnlockCost(), kWorld1UnlockPrices[i]);
    Wallet().SetGold(worker.GetUnlockCost());
    worker.TryUnlock();
    ASSERT_TRUE(worker.IsUnlock());
    for (int level = 1; level <= 100; ++level) {
      SCOPED_TRACE(level);
      ASSERT_EQ(worker.Level(), level);
      EXPECT_NEAR(worker.speed, 0.5 + 0.015 * (level - 1), 1e-5);
      EXPECT_EQ(worker.capacity, CapacityAt(level));
      EXPECT_FLOAT_EQ(worker.GetNextCapacityProgress(), CapacityProgressAt(level));
      if (level < 100) {
        EXPECT_TRUE(test::Near(worker.GetUpgradeCost(), WorkerPrice(1, i, level)));
        ASSERT_TRUE(worker.TryUpgrade(true, 1));
      }
    }
    EXPECT_TRUE(worker.IsMax());
    Wallet().SetGold(1e300);
    EXPECT_FALSE(worker.CanUpgrade());
    EXPECT_FALSE(worker.TryUpgrade(false, 1));
    EXPECT_FALSE(worker.TryUpgrade(true, 1));
    EXPECT_EQ(worker.Level(), 100);
  }
  // The worked figures of the price curve in world 1.
  EXPECT_EQ(Worker(0).GetUpgradeCost(1), 120);
  EXPECT_EQ(Worker(0).GetUpgradeCost(25), 3e3);
  EXPECT_EQ(Worker(0).GetUpgradeCost(26), 3.12e3);
  EXPECT_EQ(Worker(0).GetUpgradeCost(27), 4.8e3);
  EXPECT_EQ(Worker(4).GetUpgradeCost(1), 6e6);
  EXPECT_TRUE(test::Near(Worker(4).GetUpgradeCost(99), 5.94e8));
  EXPECT_EQ(BuildMgr::Instance().GetMaxCapacity(), 8);
  EXPECT_NEAR(BuildMgr::Instance().GetMaxSpeed(), 1.985, 1e-5);

  // Every world prices its workers on its own curves.
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_TRUE(test::Near(Worker(0).GetUpgradeCost(), WorkerPrice(2, 0, 1)));
  EXPECT_TRUE(test::Near(Worker(2).GetUnlockCost(), 1.4e10));  // floor number 3 of world 2: 7*2*10^9
  EXPECT_TRUE(test::Near(Worker(0).GetUnlockCost(), 3.2e8));   // floor number 1 of world 2: 16*2*10^7
}

TEST(BuildWorkerTest, AHiredWorkerIsPaidForOnceAndKeptAcrossRestarts) {
  GameHarness game;
  // The first worker of every world starts hired.
  for (int w = 1; w <= 7; ++w) {
    if (w > 1) Send::SendMsg(SendType::ChangeWorld, {true});
    std::vector<BuildItemInfo*> unlocked = BuildMgr::Instance().GetUnlockList();
    ASSERT_EQ(unlocked.size(), 1u) << w;
    EXPECT_EQ(unlocked[0]->curIndex, 0);
  }
  while (Worlds().CurWorldID() > 1) Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_EQ(LocalSave::GetInt("Build_1_0_IS_UNLOCK"), 1);

  BuildItemInfo& worker = Worker(2);
  const double price = kWorld1UnlockPrices[2];
  Wallet().SetGold(0);
  EXPECT_FALSE(BuildMgr::Instance().CanUpgrade());
  Wallet().SetGold(price - 1);
  worker.TryUnlock();
  EXPECT_FALSE(worker.IsUnlock());
  EXPECT_EQ(Wallet().Gold(), price - 1);

  int hired = 0;
  worker.unlockAction.Add(&hired, [&hired] { ++hired; });
  engine::EventLog::Clear();
  game.ClearMessages();
  Wallet().SetGold(price);
  EXPECT_TRUE(BuildMgr::Instance().CanUpgrade());
  worker.TryUnlock();
  EXPECT_TRUE(worker.IsUnlock());
  EXPECT_EQ(hired, 1);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(LocalSave::GetInt("Build_1_2_IS_UNLOCK"), 1);
  auto message = game.MessagesOf(SendType::UnlockWorker);
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(ArgAt<BuildItemInfo*>(message[0].args, 0), &worker);
  EXPECT_EQ(test::EventsNamed("Unlock_BuildingWorker").at(0).at("values"), (nlohmann::json{1, 3}));
  Wallet().SetGold(1e12);
  worker.TryUnlock();  // a hired worker is not bought again
  EXPECT_EQ(Wallet().Gold(), 1e12);
  EXPECT_EQ(hired, 1);

  // A paid level costs the price of the level left, and the worker re-reads its speed.
  int refreshed = 0;
  worker.upgradePeople.Add(&refreshed, [&refreshed] { ++refreshed; });
  game.ClearMessages();
  const double levelPrice = worker.GetUpgradeCost();
  Wallet().SetGold(levelPrice - 1);
  EXPECT_FALSE(worker.TryUpgrade(false, 1));
  EXPECT_EQ(worker.Level(), 1);
  Wallet().SetGold(levelPrice);
  EXPECT_TRUE(worker.TryUpgrade(false, 1));
  EXPECT_EQ(worker.Level(), 2);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(ArgAt<int>(game.MessagesOf(SendType::BuildUpgrade).at(0).args, 0), 2);
  EXPECT_FALSE(worker.TryUpgrade(true, 0));

  // An unhired worker is not levelled for gold.
  Wallet().SetGold(1e12);
  EXPECT_FALSE(Worker(3).TryUpgrade(false, 1));
  EXPECT_EQ(Worker(3).Level(), 1);

  game.Restart();
  EXPECT_TRUE(Worker(2).IsUnlock());
  EXPECT_EQ(Worker(2).Level(), 2);
  EXPECT_EQ(LocalSave::GetInt("Build_1_2_LEVEL"), 2);
  EXPECT_FALSE(Worker(3).IsUnlock());
  EXPECT_EQ(BuildMgr::Instance().GetUnlockList().size(), 2u);
}

TEST(BuildWorkerTest, FreeLevelsByAdFitTheFreeCashBudgetAndPassTheRewardGate) {
  GameHarness game;
  BuildItemInfo& worker = Worker(0);
  Wallet().SetGold(0);
  // The free cash is five minutes of income; 0.8 of it pays the levels.
  const double budget = 0.8 * test::EarnFrom(0, 1, 0) * 300;
  int expected = 0;
  for (double left = budget; left >= WorkerPrice(1, 0, 1 + expected); ++expected) {
    left -= WorkerPrice(1, 0, 1 + expected);
  }
  ASSERT_GT(expected, 1);
  EXPECT_EQ(worker.CanFreeUpgradeCount(), expected);
  EXPECT_TRUE(worker.CheckCanAD());

  // Gold that pays the next level leaves no ad offer; an unhired worker has none either.
  Wallet().SetGold(120);
  EXPECT_EQ(worker.CanFreeUpgradeCount(), 0);
  Wallet().SetGold(0);
  EXPECT_EQ(Worker(1).CanFreeUpgradeCount(), 0);

  // The offer never passes level 100.
  test::EarnFrom(0, 1, 50);
  EXPECT_EQ(worker.CanFreeUpgradeCount(), 99);
  test::EarnFrom(0, 1, 0);

  const int count = worker.CanFreeUpgradeCount();
  auto reward = [&worker, count] { worker.TryUpgrade(true, count); };
  ADHelper& gate = ADHelper::Instance();
  gate.CheckShowRewardAD(AdType::FreeUpgrade_Worker, reward, true);
  EXPECT_EQ(worker.Level(), 1);
  EXPECT_TRUE(game.log().Contains(engine::LogType::Info, "No Ad Ready!"));

  Wallet().SetSkipADTicket(2);
  gate.CheckShowRewardAD(AdType::FreeUpgrade_Worker, reward, true);
  EXPECT_EQ(worker.Level(), 1 + count);
  EXPECT_EQ(Wallet().SkipADTicket(), 1);
  EXPECT_EQ(Wallet().Gold(), 0);

  // With the no-ads entitlement the reward comes without spending a ticket.
  gate.SetRemoveADType(RemoveADType::Plus);
  gate.CheckShowRewardAD(AdType::FreeUpgrade_Worker, reward, true);
  EXPECT_EQ(worker.Level(), 1 + 2 * count);
  EXPECT_EQ(Wallet().SkipADTicket(), 1);
  ASSERT_TRUE(worker.TryUpgrade(true, 500));
  EXPECT_EQ(worker.Level(), 100);
}

TEST(BuildWorkerTest, TheConstructionTutorialHiresTheFirstWorkerOfEveryWorld) {
  GameHarness game;
  GuideMgr& guide = GuideMgr::Instance();
  guide.m_canGuideBuildWorker = true;
  // A worker made while the tutorial runs waits for the tutorial's hire step.
  BuildItemInfo first(9, 0);
  EXPECT_FALSE(first.IsUnlock());
  EXPECT_EQ(LocalSave::GetInt("Build_9_0_IS_UNLOCK"), 0);
  Worker(0).SetIsUnlock(false);
  BuildMgr::Instance().infoDic.at(4).front()->SetIsUnlock(false);

  guide.m_guideBuildType = GuideBuildPeopleType::Hire;
  game.ClearMessages();
  Wallet().SetGold(0);
  Worker(0).TryUnlock();  // free in world 1
  EXPECT_EQ(game.Sequence({SendType::UnlockWorker, SendType::NextBuildGuide, SendType::UnlockAllFirstWorker}),
            (std::vector<SendType>{SendType::UnlockWorker, SendType::NextBuildGuide,
                                   SendType::UnlockAllFirstWorker}));
  for (const auto& [worldID, list] : BuildMgr::Instance().infoDic) {
    EXPECT_TRUE(list.front()->IsUnlock()) << worldID;
    EXPECT_FALSE(list.back()->IsUnlock()) << worldID;
  }
  EXPECT_EQ(LocalSave::GetInt("Build_4_0_IS_UNLOCK"), 1);
}

TEST(BuildWorkerTest, NewWorldsGetWorkersAndTheWorldResetTakesThemBackToTheStart) {
  GameHarness game;
  Floor(7, 0).Unlock();
  EXPECT_EQ(BuildMgr::Instance().infoDic.size(), 14u);
  EXPECT_EQ(BuildMgr::Instance().infoDic.at(14).size(), 5u);

  // The fastest and strongest worker counts whether hired or not.
  ASSERT_TRUE(Worker(3).TryUpgrade(true, 46));
  EXPECT_EQ(BuildMgr::Instance().GetMaxCapacity(), 6);
  EXPECT_FLOAT_EQ(BuildMgr::Instance().GetMaxSpeed(), Worker(3).speed);
  Wallet().SetGold(1e12);
  Worker(1).TryUnlock();

  BuildMgr::Instance().Reset();
  EXPECT_TRUE(BuildMgr::Instance().infoDic.empty());
  EXPECT_TRUE(BuildMgr::Instance().GetCurList().empty());
  EXPECT_EQ(LocalSave::GetInt("Build_1_3_LEVEL"), 1);
  EXPECT_EQ(LocalSave::GetInt("Build_1_1_IS_UNLOCK"), 0);
  EXPECT_EQ(LocalSave::GetInt("Build_1_0_IS_UNLOCK"), 1);
  Send::SendMsg(SendType::ResetFinishInit);
  EXPECT_EQ(BuildMgr::Instance().infoDic.size(), 14u);
  EXPECT_EQ(Worker(3).Level(), 1);
  EXPECT_EQ(BuildMgr::Instance().GetUnlockList().size(), 1u);
}

}  // namespace
}  // namespace rw
