// The CEO roster in the running game: the paid hire by draw, paid and free level raises, the
// messages that grant CEOs, pieces, the summed skill additions the floors read, the world reset
// and what survives a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "meta/CEOMgr.h"
#include "world/WorldTestSupport.h"

namespace rw::test {
namespace {

class CEOMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Boot(); }
  static CEOMgr& Roster() { return CEOMgr::Instance(); }
  static CEOInfo& Ceo(int index) { return *Roster().GetInfo(index); }
  static int NormalHired() {
    int hired = 0;
    for (const auto& info : Roster().infoList)
      hired += info->refCEO->CEOType == CEOType::Normal && info->Lv() > 0;
    return hired;
  }
  GameHarness game;
};

TEST_F(CEOMgrTest, TheFirstHireIsFreeAndTakesTheFirstNormalRowThenEachHireCostsTwentyMore) {
  EXPECT_EQ(Roster().GetHireCost(0), 0);
  Roster().RandomHire(false);
  EXPECT_EQ(Ceo(1).Lv(), 1);
  EXPECT_EQ(Wallet().Diamond(), 0);
  EXPECT_EQ(Roster().HireCount(), 1);
  EXPECT_EQ(Roster().GetHireCost(0), 20);

  // Short of the price nothing is drawn or spent.
  Wallet().SetDiamond(19);
  Roster().RandomHire(false);
  EXPECT_EQ(NormalHired(), 1);
  EXPECT_EQ(Wallet().Diamond(), 19);

  // The rest of the Normal rows, at 20, 40, ... 160 diamonds, each hired exactly once.
  Wallet().SetDiamond(20 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8) + 5);
  for (int hire = 2; hire <= 9; ++hire) {
    Roster().RandomHire(false);
    EXPECT_EQ(NormalHired(), hire);
  }
  EXPECT_EQ(Wallet().Diamond(), 5);
  for (const auto& info : Roster().infoList) {
    EXPECT_EQ(info->Lv(), info->refCEO->CEOType == CEOType::Normal ? 1 : 0) << info->refCEO->Index;
  }

  // Nobody left to draw: no hire block and nothing spent.
  EXPECT_FALSE(Roster().HasCEOLock());
  Wallet().SetDiamond(1000);
  Roster().RandomHire(false);
  EXPECT_EQ(Wallet().Diamond(), 1000);
  EXPECT_EQ(Roster().HireCount(), 9);
}

TEST_F(CEOMgrTest, AFixedHireDrawsWithoutChargingOrCounting) {
  Wallet().SetDiamond(0);
  Roster().SetHireCount(3);
  Roster().RandomHire(true);
  EXPECT_EQ(NormalHired(), 1);
  EXPECT_EQ(Roster().HireCount(), 3);
}

TEST_F(CEOMgrTest, ALevelCostsItsBasePlusTwoPerLevelAboveOneAndStopsBeingOfferedAtFive) {
  CEOInfo& ceo = Ceo(2);  // cost 10
  ceo.SetLv(3);
  EXPECT_EQ(ceo.GetCost(), 14);
  Wallet().SetDiamond(13);
  ceo.Upgrade(false);
  EXPECT_EQ(ceo.Lv(), 3);
  Wallet().SetDiamond(14);
  game.ClearMessages();
  ceo.Upgrade(false);
  EXPECT_EQ(ceo.Lv(), 4);
  EXPECT_EQ(Wallet().Diamond(), 0);
  EXPECT_EQ(game.CountOf(SendType::CEOUpgrade), 1);
  EXPECT_EQ(LocalSave::GetInt("CEOLv_2", 0), 4);
  EXPECT_FALSE(ceo.IsMax());
  ceo.Upgrade(true);
  EXPECT_TRUE(ceo.IsMax());
}

TEST_F(CEOMgrTest, SumsCountEveryRosterLevelAndTheVipFirstSkillTowardEveryFloor) {
  // Nobody hired adds nothing, yet the income of all dams has its entry from the start.
  EXPECT_EQ(Roster().additionDic.count(CEOSkillType::DamProfits), 1u);
  EXPECT_EQ(Roster().additionDic.count(CEOSkillType::FactorTime), 0u);
  for (const auto& member : EnumTraits<CEOSkillType>::members) {
    EXPECT_EQ(Roster().GetTypeAddition(member.value), 0) << member.name;
  }

  Send::SendMsg(SendType::UnlockRewardCEO, {11});
  EXPECT_FLOAT_EQ(Roster().GetTypeAddition(CEOSkillType::DamProfits), 0.01f);
  EXPECT_FLOAT_EQ(Roster().GetTypeAddition(CEOSkillType::FrontProfits), 0.1f);
  Send::SendMsg(SendType::UnlockRewardCEO, {11});
  EXPECT_EQ(Ceo(11).Lv(), 2);
  Send::SendMsg(SendType::UnlockRewardCEO, {11});
  EXPECT_FLOAT_EQ(Roster().GetTypeAddition(CEOSkillType::DamProfits), 0.03f);
  Send::SendMsg(SendType::UnlockRewardCEO, {99});

  // The VIP's first skill is an upper-floor skill by kind, yet it is counted for every floor.
  Send::SendMsg(SendType::UnlockVIPCEO);
  EXPECT_EQ(Roster().vipCEO->Lv(), 1);
  EXPECT_FLOAT_EQ(Roster().GetTypeAddition(CEOSkillType::DamProfits), 0.2f + 0.03f);
  EXPECT_FLOAT_EQ(Roster().GetTypeAddition(CEOSkillType::AfterProfits), 0);

  // Each big pack raises every Package CEO once more.
  Send::SendMsg(SendType::UnlockPackageCEO);
  Send::SendMsg(SendType::UnlockPackageCEO);
  EXPECT_EQ(Ceo(14).Lv(), 2);
  EXPECT_FLOAT_EQ(Roster().GetTypeAddition(CEOSkillType::DamProfits), 0.2f + 0.03f + 0.02f);
  EXPECT_FLOAT_EQ(Roster().GetTypeAddition(CEOSkillType::UpgradePrice1), -0.03f * 2);
}

TEST_F(CEOMgrTest, TheFloorsEarnTheRaisedSumAtOnce) {
  DamItemInfo& floor = Floor(1, 0);
  floor.SetState(UnlockState::Unlock);
  floor.SetLevel(10);
  floor.RefreshData(false);
  const double before = floor.GetGain(10);
  const double priceBefore = floor.GetUpgradeCost();
  Send::SendMsg(SendType::UnlockVIPCEO);
  Ceo(2).Upgrade(true);  // first floors' upgrade price
  EXPECT_GT(floor.GetGain(10), before);
  EXPECT_LT(floor.GetUpgradeCost(), priceBefore);
}

TEST_F(CEOMgrTest, SeventyFivePiecesUnlockAPieceCeo) {
  CEOInfo& ceo = Ceo(13);
  Wallet().SetCeoPiece(74);
  ceo.TryPieceUnlock();
  EXPECT_EQ(ceo.Lv(), 0);
  Wallet().SetCeoPiece(80);
  const std::size_t rewards = EventsNamed("Achievement_Reward").size();
  ceo.TryPieceUnlock();
  EXPECT_EQ(ceo.Lv(), 1);
  EXPECT_EQ(Wallet().CeoPiece(), 5);
  ASSERT_EQ(EventsNamed("Achievement_Reward").size(), rewards + 1);
  EXPECT_EQ(EventsNamed("Achievement_Reward").back().at("values"), (nlohmann::json{"Unlock_Piece_CEO", 13}));
}

TEST_F(CEOMgrTest, LevelsAndTheHireCountSurviveARestartAndTheResetClearsThemWithoutAMessage) {
  Roster().RandomHire(false);
  Send::SendMsg(SendType::UnlockVIPCEO);
  Send::SendMsg(SendType::UnlockRewardCEO, {12});
  game.Restart();
  EXPECT_EQ(Roster().HireCount(), 1);
  EXPECT_EQ(Ceo(1).Lv(), 1);
  EXPECT_EQ(Ceo(12).Lv(), 1);
  EXPECT_EQ(Roster().vipCEO->Lv(), 1);
  EXPECT_FLOAT_EQ(Roster().GetTypeAddition(CEOSkillType::DamProfits), 0.2f);

  game.ClearMessages();
  Roster().Reset();
  EXPECT_EQ(game.CountOf(SendType::CEOUpgrade), 0);
  EXPECT_EQ(Roster().HireCount(), 0);
  for (const auto& info : Roster().infoList) EXPECT_EQ(info->Lv(), 0);
  EXPECT_EQ(Roster().vipCEO->Lv(), 0);
  EXPECT_EQ(LocalSave::GetInt("CEOLv_10", -1), 0);
  EXPECT_EQ(Roster().GetTypeAddition(CEOSkillType::DamProfits), 0);
  EXPECT_EQ(Roster().GetHireCost(0), 0);
}

}  // namespace
}  // namespace rw::test
