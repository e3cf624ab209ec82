/*
 * Checks the state a world holds while it is played: the timers of its ad rewards, the floors that
 * open one after another, and the queries whose answers depend on the kind of world. Input goes in
 * as messages or floor calls, the harness advances time in frames of 1/60 s, and results are read
 * from the world, the wallet and the recorded messages. The ad car timer runs only while its world
 * is current and the car is not held, so the tests compare it before and after time has passed.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "types/ADType.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// The countdown values sent for one ad reward, in order.
std::vector<float> Countdown(const GameHarness& game, ADType type) {
  std::vector<float> left;
  for (const auto& m : game.MessagesOf(SendType::RefreshADCount)) {
    // Argument 0 names the reward and argument 1 holds the seconds left, so countdowns of two
    // rewards running together do not mix.
    if (ArgAt<ADType>(m.args, 0) == type) left.push_back(ArgAt<float>(m.args, 1));
  }
  return left;
}

TEST(WorldModelTest, AnAdRewardCountsDownEveryFrameAndEndsOnce) {
  GameHarness game;
  struct Case {
    ADType type;
    float duration;
  };
  for (Case c : {Case{ADType::ADCar, 180}, Case{ADType::GoldDolphin, 300}}) {
    Send::SendMsg(SendType::UseAD, {true, c.type});
    game.ClearMessages();
    game.Step(3);
    auto left = Countdown(game, c.type);
    ASSERT_EQ(left.size(), 3u);
    // Three frames take 3/60 = 0.05 s, so the ad car shows about 179.95. The tolerance covers the
    // rounding of repeated float subtraction.
    EXPECT_NEAR(left[2], c.duration - 3.0f / 60, 1e-3);

    // With the three frames above, about 0.45 s remain after this run, so the next full second is
    // sure to contain the frame that crosses zero. Clearing in between leaves only the messages of
    // the ending.
    game.RunSeconds(c.duration - 0.5);
    game.ClearMessages();
    game.RunSeconds(1);
    // The frame that crosses zero ends the reward, then reports 0 once; later frames are silent.
    const auto sequence = game.Sequence({SendType::UseAD, SendType::RefreshADCount});
    ASSERT_GE(sequence.size(), 2u);
    EXPECT_EQ(sequence[sequence.size() - 2], SendType::UseAD);
    EXPECT_EQ(sequence.back(), SendType::RefreshADCount);
    auto ends = game.MessagesOf(SendType::UseAD);
    // The test sent its own UseAD before the clearing, so this single one, with false as its first
    // argument, comes from the timer running out.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ArgAt<bool>(ends[0].args, 0));
    EXPECT_EQ(ArgAt<ADType>(ends[0].args, 1), c.type);
    EXPECT_EQ(Countdown(game, c.type).back(), 0.0f);
  }
  EXPECT_FALSE(Worlds().curWorld->adCarInUse);
  EXPECT_FALSE(Worlds().curWorld->goldDolphinInUse);
}

TEST(WorldModelTest, AHeldAdCarStandsStillUntilReleasedOrHiredAgain) {
  GameHarness game;
  Send::SendMsg(SendType::PauseADCar, {true});  // no ad car running: nothing to hold
  EXPECT_EQ(game.CountOf(SendType::EnableADCarCounter), 0);

  Send::SendMsg(SendType::UseAD, {true, ADType::ADCar});
  game.RunSeconds(10);
  Send::SendMsg(SendType::PauseADCar, {true});
  EXPECT_FALSE(ArgAt<bool>(game.MessagesOf(SendType::EnableADCarCounter).back().args, 0));
  const float held = Worlds().curWorld->adCarTimer;
  game.ClearMessages();
  game.RunSeconds(5);
  // Exact equality is right here: a held timer is not touched at all, so not even a rounding error
  // may appear.
  EXPECT_EQ(Worlds().curWorld->adCarTimer, held);
  EXPECT_TRUE(Countdown(game, ADType::ADCar).empty());

  // Hiring again while about 170 s are left drops the hold and sets the timer to the full 180; the
  // remaining time is not added on top.
  Send::SendMsg(SendType::UseAD, {true, ADType::ADCar});
  EXPECT_FALSE(Worlds().curWorld->isPauseADCar);
  EXPECT_EQ(Worlds().curWorld->adCarTimer, 180);

  // A floor entering construction resumes a held ad car.
  Send::SendMsg(SendType::PauseADCar, {true});
  Floor(1, 0).TryUnlock();
  Wallet().SetGold(8e3);
  Floor(1, 1).TryUnlock();
  EXPECT_FALSE(Worlds().curWorld->isPauseADCar);
  EXPECT_TRUE(ArgAt<bool>(game.MessagesOf(SendType::EnableADCarCounter).back().args, 0));
}

TEST(WorldModelTest, AWorldLeftKeepsItsAdCarFrozenUntilItIsCurrentAgain) {
  GameHarness game;
  Floor(1, 0).TryUnlock();
  Send::SendMsg(SendType::UseAD, {true, ADType::ADCar});
  game.RunSeconds(80);
  const float left = Worlds().curWorld->adCarTimer;
  EXPECT_NEAR(left, 100, 0.05);
  Send::SendMsg(SendType::ChangeWorld, {true});
  // The 200 s spent away are longer than the roughly 100 s left, so a timer still running in the
  // background would have ended and could not match the stored value.
  game.RunSeconds(200);
  EXPECT_EQ(Worlds().GetWorld(1)->adCarTimer, left);
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_TRUE(ArgAt<bool>(game.MessagesOf(SendType::EnableADCarCounter).back().args, 0));
  game.RunSeconds(1);
  EXPECT_NEAR(Worlds().curWorld->adCarTimer, left - 1, 0.05);
}

TEST(WorldModelTest, AutoCollectEmptiesTheFloorsAndPaysTheWallet) {
  GameHarness game;
  Floor(1, 0).TryUnlock();
  game.RunSeconds(10);
  const double produced = Floor(1, 0).OffsetGold();
  ASSERT_GT(produced, 0);
  // No frame is stepped between the message and the checks, so the collection must happen while
  // the message is handled. The last check also relies on the wallet holding no other gold at this
  // point.
  Send::SendMsg(SendType::UseAD, {true, ADType::AutoCollect});
  EXPECT_EQ(Floor(1, 0).OffsetGold(), 0);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
  EXPECT_EQ(Wallet().Gold(), produced);
}

TEST(WorldModelTest, OpeningAFloorOffersTheNextAndAsksTheSceneToRefresh) {
  GameHarness game;
  WorldInfo& world = *Worlds().curWorld;
  std::vector<bool> areas;
  int scenery = 0;
  std::vector<int> offered;
  // The address of the harness serves as the subscriber's key; the Remove call further down uses
  // the same key to end the subscription.
  world.refreshArea.Add(&game, [&](bool isInit) { areas.push_back(isInit); });
  world.refreshEnvAction.Add(&game, [&](bool) { ++scenery; });
  world.damInfo->createNewAction.Add(&game, [&](int index) { offered.push_back(index); });
  Floor(1, 0).TryUnlock();
  EXPECT_EQ(areas, std::vector<bool>{false});
  // The first floor refreshes the shore areas but not the scenery; the second floor is the first
  // to trigger both.
  EXPECT_EQ(scenery, 0);
  Floor(1, 1).Unlock();
  EXPECT_EQ(scenery, 1);
  Floor(1, 2).Unlock();
  Floor(1, 3).Unlock();
  Floor(1, 4).Unlock();
  // Opening a floor offers the one after it, so floors 0 to 3 offer 1 to 4, and the fifth opening
  // offers nothing more.
  EXPECT_EQ(offered, (std::vector<int>{1, 2, 3, 4}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Floor(1, i).State(), UnlockState::Unlock);

  EXPECT_EQ(areas.size(), 5u);

  // Play starts with the initial build of the shore areas; a view that left hears nothing more.
  game.ClearMessages();
  Send::SendMsg(SendType::StartBattle);
  EXPECT_EQ(areas.size(), 6u);
  EXPECT_TRUE(areas.back());
  EXPECT_EQ(game.CountOf(SendType::RefreshShow), 1);
  world.refreshArea.Remove(&game);
  Send::SendMsg(SendType::StartBattle);
  EXPECT_EQ(areas.size(), 6u);
}

TEST(WorldModelTest, QueriesAnswerForTheKindAndPlaceOfTheCurrentWorld) {
  GameHarness game;
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 9);
  for (int i = 0; i < 4; ++i) {
    // Worlds 6 and 8 get four open floors, while 9 and 4 get none. The dolphin flags below follow
    // from this: 3 for the maple world, 4 for the normal one and 0 for the two without floors.
    for (int w : {6, 8}) {
      LocalSave::SetString(engine::Format("Bam_{0}_{1}_UNLOCK_STATE", w, i), "Unlock");
      LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_LEVEL", w, i), 1);
    }
  }
  struct Case {
    int world;
    WorldType type;
    int place;
    int dolphinFlags;
  };
  // The place is the position within a round of seven: world 9 is 9 - 7 = 2, world 8 is 1, and
  // worlds 6 and 4 keep their own number.
  for (Case c : {Case{9, WorldType::Ladder, 2, 0}, Case{6, WorldType::Maple, 6, 3},
                 Case{8, WorldType::Normal, 1, 4}, Case{4, WorldType::Fantasy, 4, 0}}) {
    LocalSave::SetInt("CUR_WORLD_ID", c.world);
    game.Restart();
    EXPECT_EQ(Worlds().GetWorldType(), c.type) << c.world;
    EXPECT_EQ(Worlds().GetWorldIndex(), c.place) << c.world;
    EXPECT_EQ(Worlds().GetDolphinMoveFlagCount(), c.dolphinFlags) << c.world;
    EXPECT_EQ(Worlds().GetUnlockDynamoCount(), 0);
    // A factory not bought yet comes with one truck and one forklift; a lock world has none.
    const bool factory = c.type != WorldType::Ladder;
    EXPECT_EQ(Worlds().GetTruckLevel(), factory ? 1 : 0);
    EXPECT_EQ(Worlds().GetForkliftLevel(), factory ? 1 : 0);
    EXPECT_FALSE(Worlds().CheckFactoryUnlock());
    // The factory is read only for worlds that have one; a lock world must answer with the zero
    // vector instead.
    EXPECT_EQ(Worlds().GetBatteryLastPos(3),
              factory ? Worlds().curWorld->factoryInfo->GetPos(3) : engine::Vector3::zero());
    EXPECT_EQ(Worlds().GetFishingSpotGain(1), 0);
    // Only the tower of a lock world has seats to give.
    int level = 0, index = 0;
    Worlds().GetViewPos(level, index);
    EXPECT_EQ(level >= 0, c.type == WorldType::Ladder) << c.world;
    EXPECT_EQ(index >= 0, c.type == WorldType::Ladder) << c.world;
  }
}

// The tip badge counts the open floors whose next level the wallet can pay now.
TEST(WorldModelTest, TheUpgradeCountIsTheOpenFloorsTheWalletCanPayNow) {
  GameHarness game;
  test::EarnFrom(0, 1, 0);
  test::EarnFrom(1, 1, 0);
  const double cheaper = Floor(1, 0).GetUpgradeCost();
  const double dearer = Floor(1, 1).GetUpgradeCost();
  ASSERT_LT(cheaper, dearer);
  // Gold equal to the cost is enough to pay. With the dearer cost in the wallet both floors count,
  // because each is compared with the whole wallet and not with what would be left after buying
  // the other.
  for (auto [gold, count] : {std::pair{0.0, 0}, std::pair{cheaper, 1}, std::pair{dearer, 2}}) {
    Wallet().SetGold(gold);
    EXPECT_EQ(Worlds().GetCanUpgradeCount(), count) << gold;
  }
}

}  // namespace
}  // namespace rw
