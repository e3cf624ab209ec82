#include <gtest/gtest.h>

#include "engine/core/Format.h"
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

// What the floors of the current world show as uncollected.
double ShownOnFloors() {
  double shown = 0;
  for (const auto& floor : Worlds().curWorld->damInfo->infoList) shown += floor->OffsetGold();
  return shown;
}

// Collects with the bottom bar's button and answers what the wallet gained.
double Collect() {
  const double before = Wallet().Gold();
  Send::SendMsg(SendType::CollectOffsetGold);
  return Wallet().Gold() - before;
}

class WalletAgreementTest : public ::testing::Test {
 protected:
  // Opens floors 0 and 1 of world 1 and lets them produce.
  void Produce(double seconds) {
    Wallet().SetGold(1e6);
    Floor(1, 0).TryUnlock();
    Floor(1, 1).Unlock();
    game_.RunSeconds(seconds);
  }

  GameHarness game_;
};

TEST_F(WalletAgreementTest, CollectingPaysExactlyWhatTheFloorsShowAcrossRestarts) {
  Produce(20);
  const double shown = ShownOnFloors();
  ASSERT_GT(shown, 0);
  EXPECT_EQ(Wallet().OffsetGold(), shown);

  game_.Restart();
  EXPECT_EQ(ShownOnFloors(), shown);
  EXPECT_EQ(Wallet().OffsetGold(), shown);
  EXPECT_EQ(Collect(), shown);
  EXPECT_EQ(ShownOnFloors(), 0);

  // A killed process comes back to its last save, where floors and wallet agreed too.
  game_.RunSeconds(30);
  game_.Pause(0);
  const double atPause = ShownOnFloors();
  game_.RunSeconds(45);
  game_.KillAndBoot();
  const double restored = ShownOnFloors();
  EXPECT_GE(restored, atPause);
  EXPECT_EQ(Wallet().OffsetGold(), restored);
  EXPECT_EQ(Collect(), restored);
}

TEST_F(WalletAgreementTest, LargeAmountsOnSeveralFloorsStillAddUpAfterARestart) {
  // Saved amounts keep 15 significant digits, floor by floor and in the wallet's sum, so after a
  // restart the two may differ in the last digits a double holds, never more.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 9);
  LocalSave::SetInt("CUR_WORLD_ID", 10);
  for (int i = 0; i < 4; ++i) {
    LocalSave::SetString(engine::Format("Bam_10_{0}_UNLOCK_STATE", i), "Unlock");
    LocalSave::SetInt(engine::Format("Bam_10_{0}_FLOOR_LEVEL", i), 3 + 7 * i);
  }
  game_.Restart();
  for (int run = 0; run < 3; ++run) {
    game_.RunSeconds(17.3);
    game_.Restart();
    EXPECT_TRUE(test::Near(Wallet().OffsetGold(), ShownOnFloors()));
  }
  const double shown = ShownOnFloors();
  EXPECT_TRUE(test::Near(Collect(), shown));
  EXPECT_EQ(ShownOnFloors(), 0);
}

TEST_F(WalletAgreementTest, AWorldChangePaysTheUncollectedGoldOnce) {
  Produce(20);
  const double shown = ShownOnFloors();
  const double gold = Wallet().Gold();
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(Wallet().Gold(), gold + shown);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
  EXPECT_EQ(LocalSave::GetString("Bam_1_0_OFFSET_GOLD"), "0");

  game_.RunSeconds(30);  // world 2 has nothing open
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_EQ(ShownOnFloors(), 0);
  EXPECT_EQ(Collect(), 0);

  // Back home the floors earn again, and only that is paid; a restart in between changes nothing.
  game_.RunSeconds(10);
  const double earnedSince = ShownOnFloors();
  ASSERT_GT(earnedSince, 0);
  game_.Restart();
  EXPECT_EQ(Collect(), earnedSince);
  EXPECT_EQ(Wallet().Gold(), gold + shown + earnedSince);
}

}  // namespace
}  // namespace rw
