// A lock world's money per second against what its lanes pay over an in-game hour of play.
#include <gtest/gtest.h>

#include <cmath>

#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/ServiceInfo.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Worlds;

constexpr int kLock = 2;

double LanePiles() {
  double sum = 0;
  for (int lane = 0; lane < 5; ++lane) sum += Floor(kLock, lane).OffsetGold();
  return sum;
}

TEST(LockIncomeTest, WhatTheLockWorldReportsPerSecondIsWhatItsLanesPayOverAnHour) {
  struct Case {
    const char* name;
    int lanes;
    int level;
    bool everyKind;
    bool stations;
  };
  for (const Case& c :
       {Case{"one new lane", 1, 1, false, false}, Case{"two lanes and a station", 2, 7, false, true},
        Case{"developed", 5, DamItemInfo::MAX_LEVEL, true, true}}) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
    LocalSave::SetInt("CUR_WORLD_ID", kLock);
    game.Restart();
    for (int lane = 0; lane < c.lanes; ++lane) {
      DamItemInfo& floor = Floor(kLock, lane);
      floor.Unlock();
      floor.SetLevel(c.level);
      floor.RefreshData(false);
      floor.refreshModelAction(false);
    }
    if (c.everyKind) {
      for (LadderBoatInfo* kind : LadderBoatMgr::Instance().GetList(kLock))
        kind->SetState(UnlockState::Unlock);
    }
    if (c.stations) {
      for (const auto& station : Worlds().GetWorld(kLock)->serviceInfo->InfoList())
        station->SetState(UnlockState::Unlock);
    }
    Send::SendMsg(SendType::RefreshWorldData);
    // A passage under way in every lane, then an hour measured.
    game.RunSeconds(120);
    const double income = Worlds().SecondIncome();
    ASSERT_GT(income, 0);
    const double before = LanePiles();
    game.RunSeconds(3600);
    const double paid = LanePiles() - before;
    EXPECT_NEAR(paid / 3600 / income, 1, 0.03) << paid / 3600 << " a second paid, " << income << " reported";
  }
}

// Every boat of the developed world is met by an escort at some point of its way in; the figure takes
// the escort's speed from the end of the boat's first approach, which is close but not exact.
TEST(LockIncomeTest, WithEscortsTheReportedFigureStaysCloseToWhatTheLanesPay) {
  GameHarness game;
  ASSERT_EQ(test::DevelopLockWorld(game), "");
  game.RunSeconds(120);
  const double income = Worlds().SecondIncome();
  ASSERT_GT(income, 0);
  const double before = LanePiles();
  game.RunSeconds(3600);
  EXPECT_NEAR((LanePiles() - before) / 3600 / income, 1, 0.1);
}

}  // namespace
}  // namespace rw
