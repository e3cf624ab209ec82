// The timed ad bonuses in the running game: auto collect and double gain count down by the frames
// of play with their time left reported each frame, end with UseAD off, restart at full length on a
// repeated grant, take research into their next grant only, stand still while the game is away and
// end with a restart; what a floor earned while double gain ran stays as it was earned.
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "meta/ADMgr.h"
#include "types/ADType.h"
#include "types/ProfitType.h"
#include "world/UpgradeMgr.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::GameHarness;

ADMgr& Bonuses() { return ADMgr::Instance(); }
void Grant(ADType type) { Send::SendMsg(SendType::UseAD, {true, type}); }

TEST(ADMgrTest, EachBonusCountsDownByPlayAndEndsWithItsMessages) {
  GameHarness game;
  Grant(ADType::DoubleGain);
  Grant(ADType::AutoCollect);
  EXPECT_FLOAT_EQ(Bonuses().doubleTimer, 180);
  EXPECT_FLOAT_EQ(Bonuses().autoTimer, 300);
  game.ClearMessages();
  game.RunSeconds(1);
  const auto reports = game.MessagesOf(SendType::RefreshADCount);
  ASSERT_EQ(reports.size(), 120u);  // both bonuses, every frame
  EXPECT_EQ(ArgAt<ADType>(reports[0].args, 0), ADType::AutoCollect);
  EXPECT_EQ(ArgAt<ADType>(reports[1].args, 0), ADType::DoubleGain);
  EXPECT_NEAR(ArgAt<float>(reports.back().args, 1), 179, 0.01);

  // A pause stops the frames and with them the countdown; a second grant starts over.
  game.Pause(600);
  EXPECT_NEAR(Bonuses().doubleTimer, 179, 0.01);
  game.RunSeconds(29);
  Grant(ADType::DoubleGain);
  EXPECT_FLOAT_EQ(Bonuses().doubleTimer, 180);

  game.ClearMessages();
  game.RunSeconds(180.05);
  EXPECT_FALSE(Bonuses().doubleInUse);
  EXPECT_TRUE(Bonuses().autoInUse);
  auto ended = game.MessagesOf(SendType::UseAD);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_FALSE(ArgAt<bool>(ended[0].args, 0));
  EXPECT_EQ(ArgAt<ADType>(ended[0].args, 1), ADType::DoubleGain);
  // The frame in which a bonus ends reports 0 left, and it reports nothing after it.
  float lastDouble = -1;
  for (const auto& report : game.MessagesOf(SendType::RefreshADCount)) {
    if (ArgAt<ADType>(report.args, 0) == ADType::DoubleGain) lastDouble = ArgAt<float>(report.args, 1);
  }
  EXPECT_EQ(lastDouble, 0);

  game.ClearMessages();
  game.RunSeconds(90.05);
  EXPECT_FALSE(Bonuses().autoInUse);
  ended = game.MessagesOf(SendType::UseAD);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ArgAt<ADType>(ended[0].args, 1), ADType::AutoCollect);
  game.ClearMessages();
  game.Step(10);
  EXPECT_EQ(game.CountOf(SendType::RefreshADCount), 0);
}

TEST(ADMgrTest, ResearchLengthensTheNextGrantOnlyAndARestartEndsBoth) {
  GameHarness game;
  Grant(ADType::DoubleGain);
  game.RunSeconds(10);
  for (UpgradeInfo* row : UpgradeMgr::Instance().GetTypeList(UpgradeType::Epic)) {
    if (row->refUpgrade->ProfitType == ProfitType::BoostTime) row->Upgrade(true, 1);
  }
  const float lengthened = 60 * UpgradeMgr::Instance().GetProfit(ProfitType::BoostTime) + 180;
  ASSERT_GT(lengthened, 180);
  EXPECT_FLOAT_EQ(Bonuses().doubleDuration, lengthened);
  EXPECT_NEAR(Bonuses().doubleTimer, 170, 0.05);
  Grant(ADType::DoubleGain);
  EXPECT_FLOAT_EQ(Bonuses().doubleTimer, lengthened);

  Grant(ADType::AutoCollect);
  game.Restart();
  EXPECT_FALSE(Bonuses().doubleInUse);
  EXPECT_FALSE(Bonuses().autoInUse);
  EXPECT_EQ(Bonuses().doubleTimer, 0);
}

TEST(ADMgrTest, WhatAFloorEarnedWhileDoubleGainRanStaysAsItWasEarned) {
  GameHarness game;
  DamItemInfo& floor = test::Floor(1, 0);
  test::EarnFrom(0, 1, 0);
  Grant(ADType::DoubleGain);
  floor.GainOnce(1);
  const double doubled = floor.OffsetGold();
  EXPECT_TRUE(test::Near(doubled, 2 * floor.gain));
  Send::SendMsg(SendType::UseAD, {false, ADType::DoubleGain});
  EXPECT_EQ(floor.OffsetGold(), doubled);
  floor.GainOnce(1);
  EXPECT_TRUE(test::Near(floor.OffsetGold(), doubled + floor.gain));
}

}  // namespace
}  // namespace rw
