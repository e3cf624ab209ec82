// The fishing spots of a Normal world, played through the game from a fresh store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/AdMediationService.h"
#include "engine/services/EventLog.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Each accessor looks its object up again at every call, so a test can restart the game or change
// worlds and still reach the current objects; a pointer or reference kept across a restart has to
// be fetched again.
FishingView& Area() { return WorldViewMgr::Instance().View()->Fishing(); }
// Dereferences the world's fishing data without a check, so it may be called only for a Normal
// world; the last test shows that the pointer is null for the other types.
FishingInfo& Fishing(int world) { return *Worlds().GetWorld(world)->fishingInfo; }
// Arms are counted from 0, and at() throws for an index outside the list.
FishingSpotInfo& Spot(int world, int index) { return *Fishing(world).InfoList().at(index); }

// Counts how often a model's callback fires.
struct Counter {
  // The counter's own address is both the key for removal and the pointer the callback captures,
  // so a counter must stay where it was built and must not outlive the list it watches.
  explicit Counter(CallbackList<>& list_) : list(list_) {
    list.Add(this, [this] { ++count; });
  }
  ~Counter() { list.Remove(this); }
  CallbackList<>& list;
  int count = 0;
};

class FishingTest : public ::testing::Test {
 protected:
  // Starts at floor 0 each time, so a later call with a larger count goes over the open floors
  // again before it reaches the new ones. It acts on the current world, whichever that is.
  void OpenFloors(int count) {
    for (int i = 0; i < count; ++i) Floor(Worlds().CurWorldID(), i).Unlock();
  }

  // The player watches the ad the spot asks for: a skip-ad ticket stands in for it.
  void WatchAdFor(FishingSpotInfo& spot) {
    // Sets the ticket count to one instead of adding to it. With a ticket the unlock is settled
    // inside TryUnlock, so callers check the result at once without running any game time.
    Wallet().SetSkipADTicket(1);
    spot.TryUnlock();
  }

  GameHarness game_;
};

TEST_F(FishingTest, ArmsOpenOneAfterAnotherForAdsEachPayingAtLeastTwiceThePreviousOne) {
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Normal);
  EXPECT_EQ(Spot(1, 0).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(LocalSave::GetString("FishingSpot_1_0_UNLOCK_STATE"), "WaitUnlock");
  EXPECT_EQ(Spot(1, 1).State(), UnlockState::Lock);
  EXPECT_EQ(Spot(1, 2).State(), UnlockState::Lock);
  EXPECT_EQ(Fishing(1).GetNextUnlockSpot(), &Spot(1, 0));

  // No ad to show: nothing changes.
  Spot(1, 0).TryUnlock();
  EXPECT_EQ(Spot(1, 0).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(game_.CountOf(SendType::UnlockSpot), 0);

  // The arm's amount is worked out from the world's income, so floors must earn something before
  // the first arm opens. The income is read once here, and all later amounts are compared with it.
  OpenFloors(4);
  const double income = Worlds().SecondIncome();
  ASSERT_GT(income, 0);
  engine::EventLog::Clear();
  WatchAdFor(Spot(1, 0));
  EXPECT_EQ(Spot(1, 0).State(), UnlockState::Unlock);
  // An arm pays 3.25 thirds of the income, which is 13/12 of it: an income of 120 gives 130.
  EXPECT_DOUBLE_EQ(Spot(1, 0).OnceGain(), income / 3 * 3.25);
  EXPECT_TRUE(test::Near(LocalSave::GetDouble("FishingSpot_1_0_ONCE_GAIN", "0"), income * 13 / 12));
  EXPECT_EQ(ArgAt<int>(game_.MessagesOf(SendType::UnlockSpot).at(0).args, 0), 0);
  EXPECT_EQ(test::EventsNamed("RoboticArm_Unlock").at(0).at("values"), (nlohmann::json{1, 1}));
  EXPECT_EQ(Spot(1, 1).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Worlds().GetFishingSpotGain(0), Spot(1, 0).OnceGain());

  // The income has not grown: twice the first arm's amount is more.
  WatchAdFor(Spot(1, 1));
  // For an income of 120 the formula would give 130 again, but twice the previous amount is 260,
  // and the larger one is taken. The third arm doubles that to 520, four times the first.
  EXPECT_EQ(Spot(1, 1).OnceGain(), 2 * Spot(1, 0).OnceGain());
  WatchAdFor(Spot(1, 2));
  EXPECT_EQ(Spot(1, 2).OnceGain(), 4 * Spot(1, 0).OnceGain());
  EXPECT_EQ(Fishing(1).GetNextUnlockSpot(), nullptr);
  EXPECT_EQ(Fishing(1).GetUnlockCount(), 3);

  game_.Restart();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Spot(1, i).State(), UnlockState::Unlock);
    // The shift yields 1, 2 and 4, the doubling from arm to arm. The amounts now come back from
    // the store, so they are compared with a tolerance.
    EXPECT_TRUE(test::Near(Spot(1, i).OnceGain(), (1 << i) * income * 13 / 12));
  }
  game_.KillAndBoot();
  EXPECT_EQ(Spot(1, 2).State(), UnlockState::Unlock);
}

TEST_F(FishingTest, AWatchedRewardedAdOpensTheArmWhenItEndsAndAFailedOneLeavesItWaiting) {
  // No ticket is given in this test, so the unlock has to go through the ad service. The behaviour
  // is chosen before the seconds in which the ads load.
  engine::AdMediationService::SetBehaviourOverride(
      engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::Ready));
  OpenFloors(4);
  game_.RunSeconds(5);  // the ads have started and loaded
  Spot(1, 0).TryUnlock();
  game_.RunSeconds(1);
  EXPECT_EQ(Spot(1, 0).State(), UnlockState::WaitUnlock) << "the ad still plays";
  // The ad ends somewhere between 1 and 11 seconds after the tap; the single UnlockSpot message
  // shows that the reward was granted once.
  game_.RunSeconds(10);
  EXPECT_EQ(Spot(1, 0).State(), UnlockState::Unlock);
  EXPECT_EQ(game_.CountOf(SendType::UnlockSpot), 1);

  // The override comes before the restart so that the loading afterwards runs under it. The second
  // arm is already waiting because the first one opened, and the failed ad must leave it in that
  // state.
  engine::AdMediationService::SetBehaviourOverride(
      engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::Fail));
  game_.Restart();
  game_.RunSeconds(5);
  Spot(1, 1).TryUnlock();
  game_.RunSeconds(10);
  EXPECT_EQ(Spot(1, 1).State(), UnlockState::WaitUnlock);
}

TEST_F(FishingTest, TheFirstArmBringsABoatThatTakesABoxEveryThreeSecondsUntilItDrivesOut) {
  OpenFloors(4);
  // The counters are attached before any arm opens; otherwise the boat created during the unlock
  // would go uncounted.
  Counter boats(Fishing(1).createBoat);
  Counter boxes(Fishing(1).createFish);
  Counter newBoats(Fishing(1).createNewBoat);
  game_.RunSeconds(10);
  EXPECT_EQ(boxes.count, 0);
  WatchAdFor(Spot(1, 0));
  EXPECT_EQ(boats.count, 1);
  // Boxes fall due at 3, 6 and 9 seconds, and the extra 0.1 keeps the third clear of the frame
  // boundary.
  game_.RunSeconds(9.1);
  EXPECT_EQ(boxes.count, 3);

  // The boat is loaded: boxes stop; it drives out and the next one comes back to load.
  Send::SendMsg(SendType::EnableCreateFishBox, {false});
  // Two boxes would have come in these six seconds if the message had not stopped them.
  game_.RunSeconds(6);
  EXPECT_EQ(boxes.count, 3);
  Send::SendMsg(SendType::BoatDriveOut);
  EXPECT_EQ(newBoats.count, 1);
  Send::SendMsg(SendType::EnableCreateFishBox, {true});
  // One interval and a small margin bring exactly one box, whether or not the 0.1 seconds left
  // from before the pause still count.
  game_.RunSeconds(3.05);
  EXPECT_EQ(boxes.count, 4);
  // A second arm brings no second boat.
  WatchAdFor(Spot(1, 1));
  EXPECT_EQ(boats.count, 1);
}

TEST_F(FishingTest, AShadowFishSwimsByAfterEachCountdownOnceTheFourthFloorIsOpen) {
  OpenFloors(3);
  Counter fish(Fishing(1).createShadowFish);
  // Ten seconds would hold two countdowns of five, so a fish held back by the closed fourth floor
  // is told apart from one that is merely late.
  game_.RunSeconds(10);
  EXPECT_EQ(fish.count, 0);
  OpenFloors(4);
  game_.RunSeconds(5.05);
  EXPECT_EQ(fish.count, 1);
  // No new countdown runs while a fish is out, so twice the usual wait adds nothing until
  // EnableCountShadowFish is sent.
  game_.RunSeconds(10);
  EXPECT_EQ(fish.count, 1);
  // The fish went back to the pool: the next countdown starts.
  Send::SendMsg(SendType::EnableCountShadowFish);
  game_.RunSeconds(5.05);
  EXPECT_EQ(fish.count, 2);
  const engine::Vector3 at = FishingInfo::GetShadowFishPos();
  // The place is drawn within a rectangle on x and z at a fixed height. One draw is checked, so
  // the test covers the limits and not the spread.
  EXPECT_TRUE(at.x >= 6.7f && at.x <= 13.5f && at.z >= 6.2f && at.z <= 8.0f && at.y == 0.02f);
}

TEST_F(FishingTest, LeavingTheWorldStopsBoxesAndFishAndComingBackStartsThemAgain) {
  OpenFloors(4);
  WatchAdFor(Spot(1, 0));
  Counter boxes(Fishing(1).createFish);
  Counter fish(Fishing(1).createShadowFish);
  // The argument gives the direction: true moves to the next world, false to the previous one.
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step();
  // Twenty seconds would be enough for six boxes and a fish if world 1 still ran its timers.
  game_.RunSeconds(20);
  EXPECT_EQ(boxes.count, 0);
  EXPECT_EQ(fish.count, 0);
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step();
  // The full five seconds are waited again for the fish, and at least one three-second box
  // interval fits into the same time.
  game_.RunSeconds(5.05);
  EXPECT_EQ(fish.count, 1);
  EXPECT_GE(boxes.count, 1);
}

TEST_F(FishingTest, AWorldWithThreeOpenFloorsKeepsTheShadowFishAwayWhenEntered) {
  OpenFloors(3);
  game_.Restart();
  {
    // The inner block ends this counter before the restart, so it is removed from the very list it
    // joined. The second counter is attached afterwards, to the restarted world's list.
    Counter fish(Fishing(1).createShadowFish);
    game_.RunSeconds(10);
    EXPECT_EQ(fish.count, 0);
  }
  OpenFloors(4);
  game_.Restart();
  Counter again(Fishing(1).createShadowFish);
  game_.RunSeconds(5.05);
  EXPECT_EQ(again.count, 1);
}

TEST_F(FishingTest, TheWorldResetLocksEveryArmAndTheFirstWaitsAgain) {
  OpenFloors(4);
  WatchAdFor(Spot(1, 0));
  WatchAdFor(Spot(1, 1));
  Worlds().ResetAllInfo();
  EXPECT_EQ(LocalSave::GetString("FishingSpot_1_1_UNLOCK_STATE"), "Lock");
  // The fallback of 1 differs from the expected 0, so the check passes only if the reset really
  // stored a zero.
  EXPECT_EQ(LocalSave::GetDouble("FishingSpot_1_1_ONCE_GAIN", "1"), 0);
  EXPECT_EQ(Spot(1, 0).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Spot(1, 0).OnceGain(), 0);
  EXPECT_EQ(Spot(1, 1).State(), UnlockState::Lock);
}

TEST_F(FishingTest, AnOpenArmStandsAtItsPlaceAndPaysItsAmountAtEachFishItsAnimationLands) {
  OpenFloors(4);
  const engine::Transform* area = Area().ItemGO()->transform();
  EXPECT_EQ(area->Find("Spot/SpotRoot")->childCount(), 0);
  EXPECT_EQ(Area().Boat(), nullptr);
  WatchAdFor(Spot(1, 0));
  const engine::GameObject* arm = Area().SpotView(0).ItemGO();
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->transform()->parent(), area->Find("Spot/SpotRoot"));
  // An arm hangs under SpotRoot but takes its position from the child of PointRoot that has the
  // arm's index.
  EXPECT_EQ(arm->transform()->position(), area->Find("Spot/PointRoot")->GetChild(0)->position());
  ASSERT_NE(Area().Boat(), nullptr);
  EXPECT_EQ(Area().Boat()->transform()->position(), area->Find("Boat/CreatePoint")->position());
  EXPECT_EQ(WorldViewMgr::Instance().GetFishingSpotPointByIndex(2),
            area->Find("Spot/UIPointRoot")->GetChild(2)->position());
  EXPECT_EQ(WorldViewMgr::Instance().GetBoatOutPoint(), area->Find("Boat/OutPoint"));

  // The arm's clip lands a fish 3 s into each loop.
  const double gain = Spot(1, 0).OnceGain();
  // The wallet is emptied so that the gold can be compared directly with multiples of one arm's
  // amount.
  Wallet().SetGold(0);
  game_.RunSeconds(2.9);
  EXPECT_EQ(Wallet().Gold(), 0);
  game_.RunSeconds(0.2);
  EXPECT_EQ(Wallet().Gold(), gain);
  const double loop = 4.5;
  // This reaches 7.6 seconds after the arm was built. Fish land at 3 and 7.5 seconds and the next
  // at 12, so exactly two payments are due.
  game_.RunSeconds(loop);
  EXPECT_EQ(Wallet().Gold(), 2 * gain);

  // The next arm is built at its own place; after a restart both stand again and the boat is back.
  WatchAdFor(Spot(1, 1));
  ASSERT_NE(Area().SpotView(1).ItemGO(), nullptr);
  EXPECT_EQ(Area().SpotView(1).ItemGO()->transform()->position(),
            area->Find("Spot/PointRoot")->GetChild(1)->position());
  game_.Restart();
  // The restart builds the area again, so the transform is fetched anew before it is used below.
  area = Area().ItemGO()->transform();
  EXPECT_NE(Area().SpotView(0).ItemGO(), nullptr);
  EXPECT_NE(Area().SpotView(1).ItemGO(), nullptr);
  EXPECT_EQ(Area().SpotView(2).ItemGO(), nullptr);
  EXPECT_NE(Area().Boat(), nullptr);

  // A shadow fish comes after its countdown, just under the water.
  game_.RunSeconds(5.05);
  ASSERT_NE(Area().ShadowFish(), nullptr);
  EXPECT_NEAR(Area().ShadowFish()->transform()->position().y, area->position().y + 0.02f, 1e-4);
}

TEST_F(FishingTest, LeavingTheWorldTakesEveryArmBoatAndFishBackOnceAndLeavesNoHandlerBehind) {
  OpenFloors(4);
  WatchAdFor(Spot(1, 0));
  WatchAdFor(Spot(1, 1));
  // Waits for the fish so that arms, boat and fish are all out when the world is left.
  game_.RunSeconds(5.05);
  ASSERT_NE(Area().ShadowFish(), nullptr);
  // The data object outlives its view: it is inspected while other worlds are current, and the
  // same address must be shown again on return. No Counter is used here, because its own callback
  // would keep a list from being empty.
  FishingInfo& left = Fishing(1);
  const engine::GameObject* arm = Area().SpotView(1).ItemGO();
  game_.log().Clear();

  // Through the lock world, which has no fishing, to the frozen one and back.
  for (bool next : {true, true, false, false}) {
    Send::SendMsg(SendType::ChangeWorld, {next});
    game_.Step();
    // The route is 1, 2, 3, 2, 1, so the checks below run at three stops and are skipped on
    // arrival home.
    if (Worlds().CurWorldID() == 1) continue;
    EXPECT_EQ(Area().Info(), nullptr);
    EXPECT_FALSE(arm->activeInHierarchy());
    EXPECT_TRUE(left.createNewAction.empty());
    EXPECT_TRUE(left.createBoat.empty());
    EXPECT_TRUE(left.createShadowFish.empty());
    const double gold = Wallet().Gold();
    // Five seconds exceed the 4.5-second loop of the arm's clip, so an arm still animating would
    // have paid at least once.
    game_.RunSeconds(5);
    EXPECT_EQ(Wallet().Gold(), gold);
  }
  EXPECT_EQ(Area().Info(), &left);
  EXPECT_NE(Area().SpotView(1).ItemGO(), nullptr);
  for (const auto& record : game_.log().Records())
    EXPECT_NE(record.type, engine::LogType::Error) << record.message;
}

TEST_F(FishingTest, OnlyNormalWorldsFish) {
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 7);
  game_.Restart();
  for (const auto& world : Worlds().InfoDic()) {
    // Compares two truth values, so it fails both for a Normal world without fishing and for
    // another type that has it.
    EXPECT_EQ(world->fishingInfo != nullptr, world->GetWorldType() == WorldType::Normal) << world->worldIndex;
  }
  LocalSave::SetInt("CUR_WORLD_ID", 4);
  game_.Restart();
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Fantasy);
  // The gain is asked of the world manager, which answers 0 where there is no fishing data; the
  // Fishing helper would dereference null here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Worlds().GetFishingSpotGain(i), 0);
}

}  // namespace
}  // namespace rw
