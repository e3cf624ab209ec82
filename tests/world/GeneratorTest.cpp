/*
 * Plays generators through their life: locked, offered for sale, bought, filling once a minute,
 * collected by hand or by the boost, and locked again by a reset. The fixture opens floors and
 * buys at the exact price. Floors have to be open before a purchase, because a generator fixes its
 * gain from the income of that moment. Time then moves through RunSeconds, often just past 60
 * seconds to reach a fill. Results are read from the generator, the wallet, the stored keys and
 * the messages sent. After a restart, generators are looked up anew instead of through references
 * taken earlier.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/EventLog.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "meta/ADMgr.h"
#include "types/ADType.h"
#include "types/MissionType.h"
#include "world/UpgradeMgr.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Not for a Lock world, whose dynamoInfo is null; world 2 is one. An index outside the list throws
// from at().
DynamoItemInfo& Generator(int world, int index) {
  return *Worlds().GetWorld(world)->dynamoInfo->infoList.at(index);
}

// The research line of table row `index` for world `world`.
UpgradeInfo& Line(int index, int world) {
  for (const auto& line : UpgradeMgr::Instance().upgradeDic.at(UpgradeType::Common)) {
    if (line->refUpgrade->Index == index && line->worldIndex == world) return *line;
  }
  throw std::runtime_error("no research line");
}

class GeneratorTest : public ::testing::Test {
 protected:
  // Opens the first `count` floors of world 1.
  void OpenFloors(int count) {
    // TryUnlock takes the paying path, while Unlock opens a floor without asking for its price, so
    // the later floors need no gold.
    Floor(1, 0).TryUnlock();
    for (int i = 1; i < count; ++i) Floor(1, i).Unlock();
  }

  // Buys generator `index` of world 1 with exactly its price.
  DynamoItemInfo& Buy(int index) {
    DynamoItemInfo& generator = Generator(1, index);
    // Replaces whatever gold the wallet held, so the purchase leaves it at zero; a test that needs
    // gold afterwards has to set it again.
    Wallet().SetGold(generator.GetUnlockCost());
    generator.TryUnlock();
    return generator;
  }

  GameHarness game_;
};

TEST_F(GeneratorTest, AGeneratorBoughtAtAnIncomeFillsTenSecondsOfItEveryMinute) {
  OpenFloors(1);
  EXPECT_EQ(Generator(1, 0).State(), UnlockState::Lock);
  OpenFloors(2);
  DynamoItemInfo& generator = Generator(1, 0);
  ASSERT_EQ(generator.State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Generator(1, 1).State(), UnlockState::Lock);
  // Priced as the unlock of the floor its row names: floor number 2, 4*2*10^3.
  EXPECT_EQ(generator.GetUnlockCost(), 8e3);
  Wallet().SetGold(generator.GetUnlockCost() - 1);
  generator.TryUnlock();
  EXPECT_EQ(generator.State(), UnlockState::WaitUnlock);

  const double income = Worlds().SecondIncome();
  ASSERT_GT(income, 0);
  engine::EventLog::Clear();
  game_.ClearMessages();
  Buy(0);
  EXPECT_EQ(generator.State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(generator.Gain(), 10 * income);
  EXPECT_EQ(LocalSave::GetString("Dynamo_1_0_UNLOCK_STATE"), "Unlock");
  // Amounts are stored as rounded text, so they are compared with a tolerance, while the value in
  // memory matches exactly.
  EXPECT_TRUE(test::Near(LocalSave::GetDouble("Dynamo_1_0_GAIN", "0"), 10 * income));
  EXPECT_EQ(ArgAt<int>(game_.MessagesOf(SendType::UnlockDynamo).at(0).args, 0), 0);
  EXPECT_EQ(test::EventsNamed("Unlock_Dynamo").at(0).at("values"), (nlohmann::json{1, 1}));
  EXPECT_EQ(Worlds().GetUnlockDynamoCount(), 1);

  // Later income does not change what a fill adds.
  Wallet().SetGold(1e9);
  ASSERT_TRUE(Floor(1, 0).TryUpgrade());
  ASSERT_GT(Worlds().SecondIncome(), income);

  int ticks = 0;
  generator.refreshTimeAction.Add(this, [&ticks] { ++ticks; });
  // Half a second short of the fill: 59.5 / 60 is about 0.992 and 0.5 seconds are left, which the
  // bounds below just admit.
  game_.RunSeconds(59.5);
  EXPECT_EQ(generator.CurGain(), 0);
  EXPECT_FALSE(generator.CanCollect());
  EXPECT_GT(generator.GetGainPercent(), 0.99f);
  EXPECT_LT(generator.GetLeftTime(), 0.6f);
  EXPECT_GE(ticks, 58);
  EXPECT_LE(ticks, 59);  // the panel's countdown moves once a second, not every frame
  game_.RunSeconds(1);
  EXPECT_EQ(generator.CurGain(), 10 * income);
  EXPECT_TRUE(test::Near(LocalSave::GetDouble("Dynamo_1_0_CUR_GAIN", "0"), 10 * income));
  game_.RunSeconds(60);
  EXPECT_EQ(generator.CurGain(), 20 * income);

  const double gold = Wallet().Gold();
  EXPECT_TRUE(generator.TryCollect());
  EXPECT_EQ(Wallet().Gold(), gold + 20 * income);
  EXPECT_EQ(generator.CurGain(), 0);
  EXPECT_EQ(LocalSave::GetDouble("Dynamo_1_0_CUR_GAIN", "1"), 0);
  EXPECT_FALSE(generator.TryCollect());

  // What waits and what a fill adds stay across a restart.
  game_.RunSeconds(60.5);
  // 59.5 + 1 + 60 + 60.5 makes 181 seconds since the purchase, past the third fill at 180, so
  // exactly one fill waits after the collection.
  game_.Restart();
  EXPECT_EQ(Generator(1, 0).State(), UnlockState::Unlock);
  EXPECT_TRUE(test::Near(Generator(1, 0).Gain(), 10 * income));
  EXPECT_TRUE(test::Near(Generator(1, 0).CurGain(), 10 * income));
}

TEST_F(GeneratorTest, EfficiencyResearchOfTheWorldRaisesEveryFill) {
  OpenFloors(2);
  DynamoItemInfo& generator = Buy(0);
  const double gain = generator.Gain();
  // Research counts at the time of the fill, unlike income, which is fixed at the purchase: three
  // levels of 10 % give 1.3 times the gain.
  Line(3, 1).Upgrade(true, 3);  // +30 %
  game_.RunSeconds(60.1);
  EXPECT_TRUE(test::Near(generator.CurGain(), gain * 1.3));

  // Another world's research does not reach this world's generators, whichever world the game
  // was started in.
  Line(3, 3).Upgrade(true, 10);
  // Written straight to the store and read at the restart, which spares opening world 3 by play.
  // Ten levels of 10 % double the stored gain of 100.
  LocalSave::SetString("Dynamo_3_0_UNLOCK_STATE", "Unlock");
  LocalSave::SetDouble("Dynamo_3_0_GAIN", 100);
  game_.Restart();
  Send::SendMsg(SendType::ChangeWorld, {true});
  Send::SendMsg(SendType::ChangeWorld, {true});
  ASSERT_EQ(Worlds().CurWorldID(), 3);
  game_.RunSeconds(60.1);
  EXPECT_TRUE(test::Near(Generator(3, 0).CurGain(), 100 * 2.0));
  Send::SendMsg(SendType::ChangeWorld, {false});
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.RunSeconds(60.1);
  // Two fills at 1.3: the one kept across the restart and the one just made.
  EXPECT_TRUE(test::Near(Generator(1, 0).CurGain(), gain * 1.3 * 2));
}

TEST_F(GeneratorTest, EachGeneratorIsOfferedOnlyOnceTheOneBeforeItRuns) {
  std::vector<int> offered;
  Worlds().GetWorld(1)->dynamoInfo->createNewAction.Add(this,
                                                        [&offered](int index) { offered.push_back(index); });
  OpenFloors(3);
  EXPECT_EQ(offered, (std::vector<int>{0}));
  // Three floors already satisfy the second generator, as buying the first is enough to offer it
  // below; here just that purchase is missing.
  EXPECT_EQ(Generator(1, 1).State(), UnlockState::Lock);
  Buy(0);
  EXPECT_EQ(offered, (std::vector<int>{0, 1}));
  EXPECT_EQ(Generator(1, 1).State(), UnlockState::WaitUnlock);

  // The third one waits for floor number 4, then comes once the second runs.
  Buy(1);
  EXPECT_EQ(Generator(1, 2).State(), UnlockState::Lock);
  Floor(1, 3).Unlock();
  EXPECT_EQ(Generator(1, 2).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(offered, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Generator(1, 2).GetUnlockCost(), 2e6);  // floor number 4: 10*2*10^5
  Buy(2);
  EXPECT_EQ(Worlds().GetUnlockDynamoCount(), 3);
  EXPECT_EQ(offered.size(), 3u);
}

TEST_F(GeneratorTest, WhileTheAutoCollectBoostRunsEveryFillIsPaidWithinASecond) {
  OpenFloors(2);
  DynamoItemInfo& generator = Buy(0);
  // The generator's payouts among everything the wallet earns.
  auto paidOut = [this, &generator] {
    // An earning counts when it equals one fill exactly, so a payout of two fills at once would
    // not be counted.
    int count = 0;
    for (const auto& earned : game_.MessagesOf(SendType::MissionValueAdd)) {
      if (ArgAt<MissionType>(earned.args, 0) == MissionType::Earn &&
          ArgAt<double>(earned.args, 1) == generator.Gain()) {
        ++count;
      }
    }
    return count;
  };
  // The boost is set by hand because the UseAD message would also collect at once, which is tested
  // further down.
  ADMgr::Instance().autoInUse = true;
  ADMgr::Instance().autoTimer = ADMgr::AD_AUTO_DURATION;
  game_.RunSeconds(60.1);
  EXPECT_EQ(generator.CurGain(), generator.Gain());
  game_.RunSeconds(1);
  EXPECT_EQ(generator.CurGain(), 0);
  EXPECT_EQ(paidOut(), 1);

  // Starting the boost collects what waits at once.
  ADMgr::Instance().autoInUse = false;
  game_.RunSeconds(60);
  ASSERT_EQ(generator.CurGain(), generator.Gain());
  Send::SendMsg(SendType::UseAD, {true, ADType::AutoCollect});
  EXPECT_EQ(generator.CurGain(), 0);
  EXPECT_EQ(paidOut(), 2);
}

TEST_F(GeneratorTest, OnlyTheCurrentWorldsGeneratorsRunAndLeavingRestartsTheirCycle) {
  OpenFloors(2);
  DynamoItemInfo& generator = Buy(0);
  game_.RunSeconds(40);
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.RunSeconds(120);
  EXPECT_EQ(generator.CurGain(), 0);
  Send::SendMsg(SendType::ChangeWorld, {false});
  // The cycle had run 40 of its 60 seconds before leaving. Had they been kept, these 30 would make
  // 70 and fill the generator; the zero below shows that it starts over.
  game_.RunSeconds(30);
  EXPECT_EQ(generator.CurGain(), 0);
  game_.RunSeconds(30.1);
  EXPECT_EQ(generator.CurGain(), generator.Gain());

  // Lock worlds have no generators; the message of a purchase finds none there.
  EXPECT_EQ(Worlds().GetWorld(2)->dynamoInfo, nullptr);
  for (int w : {1, 3, 4, 5, 6, 7}) EXPECT_NE(Worlds().GetWorld(w)->dynamoInfo, nullptr) << w;
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(Worlds().GetUnlockDynamoCount(), 0);
  Send::SendMsg(SendType::UnlockDynamo, {0});
  EXPECT_EQ(Worlds().GetUnlockDynamoCount(), 0);
}

TEST_F(GeneratorTest, TheWorldResetLocksEveryGeneratorAndEmptiesIt) {
  OpenFloors(2);
  DynamoItemInfo& generator = Buy(0);
  game_.RunSeconds(60.1);
  ASSERT_GT(generator.CurGain(), 0);
  Worlds().GetWorld(1)->ResetAll();
  EXPECT_EQ(generator.State(), UnlockState::Lock);
  EXPECT_EQ(LocalSave::GetString("Dynamo_1_0_UNLOCK_STATE"), "Lock");
  // The fallback 1 differs from the expected 0, so a missing key would fail here.
  EXPECT_EQ(LocalSave::GetDouble("Dynamo_1_0_GAIN", "1"), 0);
  EXPECT_EQ(LocalSave::GetDouble("Dynamo_1_0_CUR_GAIN", "1"), 0);
}

}  // namespace
}  // namespace rw
