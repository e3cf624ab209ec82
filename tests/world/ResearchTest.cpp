/*
 * Checks research lines: what a level costs, which wallet pays for it, what it raises and how it
 * is kept. Common lines exist once per world, cost gold and act in their own world; Epic lines are
 * global, cost diamonds and are addressed here as world 0. Tests grant free levels with
 * Upgrade(true, n) or buy with Upgrade(false, n), then read GetProfit, the floors, the wallet and
 * the store. GetProfit answers for the current world, so ChangeWorld messages alter its results.
 * After a restart or a reset, Line has to look the lines up again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/refdata/RefProduct.h"
#include "harness/GameHarness.h"
#include "world/UpgradeMgr.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

UpgradeMgr& Research() { return UpgradeMgr::Instance(); }

// The line of table row `index` for world `world` (0 for a global line).
UpgradeInfo& Line(int index, int world) {
  const UpgradeType type = world == 0 ? UpgradeType::Epic : UpgradeType::Common;
  for (const auto& line : Research().upgradeDic.at(type)) {
    if (line->refUpgrade->Index == index && line->worldIndex == world) return *line;
  }
  throw std::runtime_error("no research line " + std::to_string(index) + " in world " +
                           std::to_string(world));
}

std::vector<int> Indices(const std::vector<UpgradeInfo*>& lines) {
  std::vector<int> indices;
  for (const UpgradeInfo* line : lines) indices.push_back(line->refUpgrade->Index);
  return indices;
}

// The gold price of a Common line as the designers wrote it: ten times dearer every
// 1 / (0.86 x GrindRate) levels, with the fraction as a mantissa between 1 and 2; every world id
// multiplies it by 10^5.
double CommonPrice(const RefUpgrade& row, int world, int lv, double discount) {
  // `lv` is the level already held and `discount` a fraction, 0.08 for 8 %. With GrindRate 1 and
  // BaseCost 1,000 in world 1, level 0 gives x = 0.86, k = 0 and 1,000 x 1.86 = 1,860; level 1
  // gives x = 1.72, k = 1 and 10 x 1,000 x 1.72 = 17,200.
  const double x = 0.86 * (lv + 1) * row.GrindRate;
  const double k = std::floor(x);
  return std::pow(10.0, k) * std::pow(10.0, 5 * world - 5) * row.BaseCost * (1 + x - k) * (1 - discount);
}

// Prices are computed in single precision, so they agree to float precision.
::testing::AssertionResult Close(double actual, double expected) {
  // The tolerance is relative, so an expected 0 has to be met exactly. Two infinite prices do not
  // count as close, because infinity minus infinity is not a number.
  if (std::fabs(actual - expected) <= 1e-5 * std::fabs(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not " << expected;
}

TEST(ResearchTest, CommonLinesCostGoldByWorldAndEpicLinesDiamonds) {
  GameHarness game;
  EXPECT_TRUE(Close(Line(5, 1).GetCost(), 1860));
  EXPECT_TRUE(Close(Line(5, 1).GetCost(1, 0), 17200));
  for (int index : {1, 2, 3, 4, 5}) {
    UpgradeInfo& line = Line(index, 1);
    for (int lv = 0; lv < line.refUpgrade->Max; ++lv) {
      EXPECT_TRUE(Close(line.GetCost(lv, 0), CommonPrice(*line.refUpgrade, 1, lv, 0))) << index << " " << lv;
    }
  }
  EXPECT_EQ(Line(16, 0).GetCost(3, 0), 50);  // BaseCost 20 + GrindRate 10 x 3

  // Four levels of the discount line make every Common price 8 % lower, and no Epic price.
  Line(5, 1).Upgrade(true, 4);
  EXPECT_FLOAT_EQ(Research().GetProfit(ProfitType::ResearchCost), 0.08f);
  EXPECT_EQ(Line(5, 1).GetProfitStr(0), "-8%");
  EXPECT_TRUE(Close(Line(1, 1).GetCost(), CommonPrice(*Line(1, 1).refUpgrade, 1, 0, 0.08)));
  EXPECT_EQ(Line(17, 0).GetCost(), 20);

  // The same line in world 2 costs 10^5 times as much, without world 1's discount.
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(Research().GetProfit(ProfitType::ResearchCost), 0);
  EXPECT_TRUE(Close(Line(1, 2).GetCost(), 1e5 * CommonPrice(*Line(1, 1).refUpgrade, 1, 0, 0)));
}

TEST(ResearchTest, ALevelIsPaidFromTheRightWalletAndRefusedWhenItCannotBe) {
  GameHarness game;
  UpgradeInfo& speed = Line(1, 1);
  const double price = speed.GetCost();
  Wallet().SetGold(price * 0.99);
  game.ClearMessages();
  EXPECT_FALSE(speed.CanUpgrade());
  // Called although CanUpgrade said no: Upgrade has to refuse by itself, without a level, a charge
  // or a refresh message.
  speed.Upgrade(false, 1);
  EXPECT_EQ(speed.Lv(), 0);
  EXPECT_EQ(Wallet().Gold(), price * 0.99);
  EXPECT_EQ(game.CountOf(SendType::ResearchRefresh), 0);

  Wallet().SetGold(price);
  ASSERT_TRUE(speed.CanUpgrade());
  speed.Upgrade(false, 1);
  EXPECT_EQ(speed.Lv(), 1);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(LocalSave::GetInt("1_UpgradeLv"), 1);
  EXPECT_EQ(game.CountOf(SendType::ResearchRefresh), 1);

  UpgradeInfo& master = Line(20, 0);
  // Plenty of gold, so that a charge to the wrong wallet would show as a level gained at 29
  // diamonds or as missing gold.
  Wallet().SetGold(1e12);
  Wallet().SetDiamond(29);
  master.Upgrade(false, 1);
  EXPECT_EQ(master.Lv(), 0);
  EXPECT_EQ(Wallet().Diamond(), 29);
  Wallet().SetDiamond(30);
  master.Upgrade(false, 1);
  EXPECT_EQ(master.Lv(), 1);
  EXPECT_EQ(Wallet().Diamond(), 0);
  EXPECT_EQ(Wallet().Gold(), 1e12);

  // Free levels stop at the top; nothing at all for no level or at the top.
  UpgradeInfo& efficiency = Line(3, 1);
  efficiency.Upgrade(true, 8);
  efficiency.Upgrade(true, 5);
  EXPECT_EQ(efficiency.Lv(), 10);
  EXPECT_TRUE(efficiency.IsMax());
  EXPECT_FLOAT_EQ(efficiency.GetLvProgress(), 1.0f);
  game.ClearMessages();
  efficiency.Upgrade(true, 1);
  speed.Upgrade(true, 0);
  EXPECT_EQ(speed.Lv(), 1);
  EXPECT_EQ(game.CountOf(SendType::ResearchRefresh), 0);
}

TEST(ResearchTest, ResearchRaisesWhatTheFloorsOfItsWorldPay) {
  GameHarness game;
  // Floor 3 lies outside floors 0 to 2, which row 4 raises, so it shows that this bonus stays
  // within its range.
  for (int i : {0, 3}) {
    LocalSave::SetString("Bam_1_" + std::to_string(i) + "_UNLOCK_STATE", "Unlock");
    LocalSave::SetInt("Bam_1_" + std::to_string(i) + "_FLOOR_LEVEL", 1);
  }
  game.Restart();
  const double before = Worlds().SecondIncome();
  // 20 and 2e4 gold every 2 / 0.45 s.
  ASSERT_TRUE(test::Near(before, 4.5 + 4500));

  Line(1, 1).Upgrade(true, 4);   // ConveyorSpeed +20 %
  Line(2, 1).Upgrade(true, 2);   // ProductPrice +10 %
  Line(4, 1).Upgrade(true, 6);   // Revenue of floors 0 to 2 +30 %
  Line(20, 0).Upgrade(true, 3);  // ProductPrice +30 %, global
  const float speed = RefProduct::cacheMap().Find(1)->Speed * 1.2f;
  EXPECT_FLOAT_EQ(Floor(1, 0).productTime, 2 / speed);
  // The world's 10 % and the global 30 % on the price add up to 1.4, and the revenue bonus
  // multiplies that: 20 x 1.4 x 1.3 = 36.4. Adding all three would give 34.
  EXPECT_TRUE(test::Near(Floor(1, 0).gain, 20 * 1.4 * 1.3));
  EXPECT_TRUE(test::Near(Floor(1, 3).gain, 2e4 * 1.4));
  const double after = Worlds().SecondIncome();
  EXPECT_TRUE(test::Near(after, (Floor(1, 0).gain + Floor(1, 3).gain) * speed / 2));

  // Research of another world leaves this one's floors as they are.
  Send::SendMsg(SendType::ChangeWorld, {true});
  Line(2, 2).Upgrade(true, 20);
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_TRUE(test::Near(Worlds().SecondIncome(), after));
}

TEST(ResearchTest, TheWindowListsTheCurrentLinesAndTheBadgeCountsWhatCanBeBought) {
  GameHarness game;
  for (ProfitType type : {ProfitType::ConveyorSpeed, ProfitType::Efficiency, ProfitType::FreeCash}) {
    EXPECT_EQ(Research().GetProfit(type), 0);
  }
  EXPECT_EQ(Indices(Research().GetTypeList(UpgradeType::Epic)), (std::vector<int>{16, 17, 18, 19, 20}));
  // Row 3, the generator line, is left out until a generator runs.
  EXPECT_EQ(Indices(Research().GetTypeList(UpgradeType::Common)), (std::vector<int>{1, 2, 4, 5}));
  for (UpgradeInfo* line : Research().GetTypeList(UpgradeType::Common)) EXPECT_EQ(line->worldIndex, 1);

  // Gold for every Common line but the discount one, the generator line included while hidden,
  // and diamonds for the four Epic lines that start at 20 or less.
  Wallet().SetGold(900);
  Wallet().SetDiamond(20);
  // Rows 1 to 4 and 16 to 19. Row 5 starts at 1,860 gold and row 20 at 30 diamonds, beyond what
  // the wallet holds.
  EXPECT_EQ(Research().GetCanUpgradeCount(), 8);

  Worlds().GetWorld(1)->dynamoInfo->infoList[0]->SetState(UnlockState::Unlock);
  EXPECT_EQ(Indices(Research().GetTypeList(UpgradeType::Common)), (std::vector<int>{1, 2, 3, 4, 5}));

  UpgradeInfo& speed = Line(1, 1);
  speed.Upgrade(true, 3);
  // Argument 0 asks for the profit reached so far, 3 x 5 %, and 1 for what one more level adds.
  EXPECT_EQ(speed.GetProfitStr(0), "+15%");
  EXPECT_EQ(speed.GetProfitStr(1), "+5%");
  Line(16, 0).Upgrade(true, 2);
  EXPECT_EQ(Line(16, 0).GetProfitStr(0), "+2 min");
  EXPECT_FLOAT_EQ(Research().GetProfit(ProfitType::AutoCollectTime), 2.0f);
  Line(19, 0).Upgrade(true, 3);
  EXPECT_EQ(Line(19, 0).GetProfitStr(0), "+60%");
  EXPECT_EQ(Line(3, 1).GetProfitStr(0), "+0%");
  EXPECT_EQ(speed.GetDesc(), "Increase production speed {0}");
  EXPECT_EQ(Line(3, 1).GetDesc(), "Increase generator income {0}");
  EXPECT_TRUE(speed.IsUnLock());
  EXPECT_FALSE(Line(1, 2).IsUnLock());

  // Lock worlds name their lines after the canals; other kinds name their own generators.
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(Line(1, 2).GetDesc(), "Increase ship speed {0}");
  EXPECT_EQ(Line(2, 2).GetDesc(), "Increase canal revenue {0}");
  EXPECT_EQ(Line(4, 2).GetDesc(), "Increase Canal 1-3 revenue {0}");
  EXPECT_EQ(Line(3, 2).GetDesc(), "Increase service income {0}");
  EXPECT_EQ(Indices(Research().GetTypeList(UpgradeType::Common)), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_FLOAT_EQ(Research().GetProfit(ProfitType::FreeCash), 0.6f);
  EXPECT_EQ(Research().GetProfit(ProfitType::ConveyorSpeed), 0);
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(Line(3, 3).GetDesc(), "Increase ice turbine income {0}");
}

TEST(ResearchTest, AnAdGrantsTheLevelsTheFreeCashBudgetCovers) {
  GameHarness game;
  // Without gold, since a line the wallet can pay for gets no free levels offered.
  Wallet().SetGold(0);
  const double income = test::EarnFrom(0, 5, 1);
  // The discount line lowers the price of each of its own free levels: 1,860 then 17,200 x 0.98.
  UpgradeInfo& discount = Line(5, 1);
  const RefUpgrade& row = *discount.refUpgrade;
  double budget = 0.8 * income * 300;
  int expected = 0;
  // Repeats the grant level by level: 1,860, then 17,200 x 0.98 = 16,856, then 158,000 x 0.96 =
  // 151,680. Two levels fit when the budget is at least 18,716 and below 170,396.
  for (double price = CommonPrice(row, 1, 0, 0); budget >= price;
       price = CommonPrice(row, 1, expected, 0.02 * expected)) {
    budget -= price;
    ++expected;
  }
  EXPECT_EQ(expected, 2);
  EXPECT_EQ(discount.CanFreeUpgradeCount(), 2);

  test::EarnFrom(0, 5, 50);
  // Bounded by the levels left rather than by the budget: ten at first, three after seven are
  // taken.
  EXPECT_EQ(discount.CanFreeUpgradeCount(), 10);
  discount.Upgrade(true, 7);
  EXPECT_EQ(discount.CanFreeUpgradeCount(), 3);
  EXPECT_EQ(Line(5, 2).CanFreeUpgradeCount(), 0);  // another world's line
  Wallet().SetGold(1e300);
  EXPECT_EQ(discount.CanFreeUpgradeCount(), 0);  // affordable: no ad offer
}

TEST(ResearchTest, EveryLineOfEveryReachableWorldKeepsItsLevelUnderItsOwnKey) {
  GameHarness game;
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 60);
  game.Restart();
  // Worlds come in rounds of seven, so a highest world of 60 lies in the ninth round, which ends
  // at 63.
  ASSERT_EQ(Worlds().InfoDic().back()->worldIndex, 63);
  // A set drops duplicates, so its size equals the number of lines just when no two share a key.
  std::set<std::string> keys;
  std::size_t lines = 0;
  for (const auto& [type, list] : Research().upgradeDic) {
    for (const auto& line : list) {
      keys.insert(line->GetKey());
      ++lines;
    }
  }
  EXPECT_EQ(lines, 63u * 5 + 5);
  EXPECT_EQ(keys.size(), lines);
  EXPECT_EQ(Line(16, 0).GetKey(), "16_UpgradeLv");
  // The number is 5 x (world - 1) + row: 8 for world 2, 13 for world 3, 18 for world 4. In world 4
  // it runs into the Epic rows 16 to 20, so the keys below carry the world id as well; without it,
  // row 3 of world 4 would share the key of Epic row 18.
  EXPECT_EQ(Line(3, 2).GetKey(), "8_UpgradeLv");
  EXPECT_EQ(Line(3, 3).GetKey(), "13_UpgradeLv");
  EXPECT_EQ(Line(3, 4).GetKey(), "18_UpgradeLv_4");
  EXPECT_EQ(Line(3, 6).GetKey(), "28_UpgradeLv_6");

  Line(3, 6).Upgrade(true, 4);
  Line(3, 2).Upgrade(true, 2);
  Line(3, 1).Upgrade(true, 1);
  Line(16, 0).Upgrade(true, 5);
  Line(5, 63).Upgrade(true, 3);
  game.Restart();
  EXPECT_EQ(Line(3, 6).Lv(), 4);
  EXPECT_EQ(Line(3, 2).Lv(), 2);
  EXPECT_EQ(Line(3, 1).Lv(), 1);
  EXPECT_EQ(Line(16, 0).Lv(), 5);
  EXPECT_EQ(Line(5, 63).Lv(), 3);
  EXPECT_EQ(Line(3, 7).Lv(), 0);
}

TEST(ResearchTest, ANewRoundAddsLinesForItsWorldsOnly) {
  GameHarness game;
  Line(2, 3).Upgrade(true, 4);
  // Opening a floor of world 7, the last of the first round, adds worlds 8 to 14. That makes
  // fourteen worlds of five lines, while the Epic lines are not added again.
  Floor(7, 0).Unlock();
  EXPECT_EQ(Research().upgradeDic.at(UpgradeType::Common).size(), 14u * 5);
  EXPECT_EQ(Research().upgradeDic.at(UpgradeType::Epic).size(), 5u);
  EXPECT_EQ(Line(2, 3).Lv(), 4);
  EXPECT_EQ(Line(2, 14).Lv(), 0);
}

TEST(ResearchTest, TheWorldResetClearsEveryLevelTheGlobalOnesToo) {
  GameHarness game;
  Line(1, 1).Upgrade(true, 3);
  Line(4, 5).Upgrade(true, 2);
  Line(18, 0).Upgrade(true, 6);
  Research().Reset();
  EXPECT_TRUE(Research().upgradeDic.empty());
  EXPECT_EQ(LocalSave::GetInt("1_UpgradeLv"), 0);
  EXPECT_EQ(LocalSave::GetInt("18_UpgradeLv_5"), 0);
  EXPECT_EQ(LocalSave::GetInt("18_UpgradeLv"), 0);
  EXPECT_EQ(Research().GetProfit(ProfitType::GoldProduct), 0);
  // Builds the lines again; before this message the dictionary is empty and Line would throw from
  // at().
  Send::SendMsg(SendType::ResetFinishInit);
  EXPECT_EQ(Research().upgradeDic.at(UpgradeType::Common).size(), 7u * 5);
  EXPECT_EQ(Line(18, 0).Lv(), 0);
}

TEST(ResearchTest, APriceBeyondTheLargestNumberIsNeverPaid) {
  GameHarness game;
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 60);
  LocalSave::SetInt("CUR_WORLD_ID", 60);
  // World 60, row 1: 5 x 59 + 1 = 296. The world factor alone is 10^295, so a base price and level
  // growth of about 1.8 x 10^13 together overflow a double.
  LocalSave::SetInt("296_UpgradeLv_60", 19);
  game.Restart();
  UpgradeInfo& speed = Line(1, 60);
  ASSERT_EQ(speed.Lv(), 19);
  ASSERT_TRUE(std::isinf(speed.GetCost()));
  Wallet().SetGold(std::numeric_limits<double>::infinity());
  // Infinite gold is not less than an infinite price, so a plain comparison would allow the
  // purchase, and the subtraction would leave NaN in the wallet.
  EXPECT_FALSE(speed.CanUpgrade());
  speed.Upgrade(false, 1);
  EXPECT_EQ(speed.Lv(), 19);
  EXPECT_TRUE(std::isinf(Wallet().Gold()));
}

}  // namespace
}  // namespace rw
