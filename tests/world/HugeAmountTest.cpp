#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/EventLog.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Amounts grow with 10^(5w): from world 62 on every unlock price overflows a double.
class HugeAmountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 60);
    LocalSave::SetInt("CUR_WORLD_ID", 62);
    game_.Restart();
    ASSERT_EQ(Worlds().CurWorldID(), 62);
  }

  GameHarness game_;
};

TEST_F(HugeAmountTest, AnInfinitePriceIsNeverPaidEvenWithInfiniteGold) {
  EXPECT_TRUE(std::isfinite(Floor(61, 4).GetUnlockCost(-1)));
  EXPECT_EQ(Floor(62, 0).GetUnlockCost(-1), kInf);
  Wallet().SetGold(kInf);
  EXPECT_FALSE(Worlds().IsLastFloorCanUnlock());
  Floor(62, 0).TryUnlock();
  EXPECT_EQ(Floor(62, 0).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Wallet().Gold(), kInf);

  // An open floor whose next level costs more than a double holds stays where it is.
  Floor(61, 4).Unlock();
  Floor(61, 4).SetPrestigeLv(5);
  Floor(61, 4).RefreshData(false);
  ASSERT_EQ(Floor(61, 4).GetUpgradeCost(), kInf);
  EXPECT_FALSE(Floor(61, 4).TryUpgrade());
  EXPECT_EQ(Wallet().Gold(), kInf);
}

TEST_F(HugeAmountTest, InfiniteGainsAreShownSavedAndCollectedWithoutNaN) {
  DamItemInfo& top = Floor(62, 4);
  top.Unlock();
  EXPECT_EQ(top.gain, kInf);
  EXPECT_EQ(Worlds().SecondIncome(), kInf);
  game_.RunSeconds(10);
  EXPECT_EQ(top.OffsetGold(), kInf);
  // The store keeps the largest amount that reads back as a number.
  const std::string largest = "1.79769313486231E+308";
  EXPECT_EQ(LocalSave::GetString("Bam_62_4_OFFSET_GOLD"), largest);
  EXPECT_EQ(LocalSave::GetString("OFFSET_GOLD"), largest);

  game_.Restart();
  EXPECT_EQ(Floor(62, 4).OffsetGold(), kLargestSavedAmount);
  EXPECT_EQ(Wallet().OffsetGold(), kLargestSavedAmount);
  Send::SendMsg(SendType::CollectOffsetGold);
  EXPECT_EQ(Wallet().Gold(), kLargestSavedAmount);
  EXPECT_EQ(LocalSave::GetString("Gold"), largest);
  Wallet().AddCoin(kLargestSavedAmount);
  EXPECT_EQ(Wallet().Gold(), kInf);
  EXPECT_EQ(LocalSave::GetString("Gold"), largest);
  // Finite prices are still paid from infinite gold, which stays infinite.
  Floor(60, 0).Unlock();
  EXPECT_TRUE(Floor(60, 0).CanUpgrade());
  EXPECT_TRUE(Floor(60, 0).TryUpgrade());
  EXPECT_EQ(Wallet().Gold(), kInf);
}

TEST_F(HugeAmountTest, ANaNPayoutIsDroppedRatherThanPoisoningTheWallet) {
  DamItemInfo& floor = Floor(62, 4);
  floor.Unlock();
  floor.gain = std::numeric_limits<double>::quiet_NaN();
  floor.GainOnce(1);
  EXPECT_EQ(floor.OffsetGold(), 0);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
}

}  // namespace
}  // namespace rw
