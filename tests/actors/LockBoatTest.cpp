// Lock boats in the booted lock world: their launch, the lane messages they take, their payout
// factor, the service berth, the scanners, and a world change or reset under the fade.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <vector>

#include "actors/boats/LadderBoatProxy.h"
#include "actors/items/GainProxy.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "facilities/lock/LadderItemView.h"
#include "facilities/lock/ScanningInfo.h"
#include "facilities/lock/ServiceInfo.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/refdata/RefLadderBoat.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "meta/ADMgr.h"
#include "types/ADType.h"
#include "types/DarkType.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::ActiveBoats;
using test::Floor;
using test::GameHarness;
using test::LaneBoat;
using test::RunUntil;
using test::Worlds;

// Plays whole passages in the lock world and checks the boats by their states, positions, messages
// and the gold added to each lane. A test usually opens a lane, which launches its boat, then runs
// the game until the boat reaches a given state. From there a boat goes in through its entry
// steps, waits at gates, sails through the chambers and leaves either directly or by the service
// berth. The helpers wrap the managers' singletons, which hold the state shared by all lanes, so
// each test begins with a new game.
constexpr int kLock = 2;
constexpr int kLanes = 5;

ServiceInfo& Services() { return *Worlds().GetWorld(kLock)->serviceInfo; }
ScanningInfo& Scanners() { return *Worlds().GetWorld(kLock)->scanningInfo; }
// Kinds count from 1 and the list from 0, so Kind(1) is entry 0. An index outside the list throws
// from at().
LadderBoatInfo& Kind(int index) { return *LadderBoatMgr::Instance().GetList(kLock).at(index - 1); }
const std::vector<engine::Ref<LadderBoatProxy>>& Boats() { return LadderBoatViewMgr::Instance().BoatList(); }

// The game is held by pointer so that a test looping over cases can replace it with Fresh() for
// each one.
class LockBoatTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A new player's store, playing the lock world with no lane open yet.
  void Fresh() {
    // The old game is destroyed before the new one is built. Assigning the new one directly would
    // construct it while the old one still existed.
    harness_.reset();
    harness_ = std::make_unique<GameHarness>();
    // The ids are written before the restart because the restarted game takes its world from the
    // store. The asserts below confirm that it came up in the lock world.
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
    LocalSave::SetInt("CUR_WORLD_ID", kLock);
    game().Restart();
    ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
    ASSERT_TRUE(Boats().empty());
  }
  // The time scale is static and outlives the harness. Resetting it here also covers a test that
  // stops at a failed assert while the scale is changed.
  void TearDown() override { engine::Time::timeScale = 1; }

  // Opens lane `lane` with a boat of kind `kind`, bought for it.
  LadderBoatProxy* OpenLaneWith(int lane, int kind) {
    Kind(kind).SetState(UnlockState::Unlock);
    // The kind has to be chosen before the floor is unlocked, because unlocking launches the boat
    // at once.
    LadderBoatMgr::Instance().nextBoat = kind;
    Floor(kLock, lane).Unlock();
    LadderBoatProxy* boat = LaneBoat(lane);
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // so the null case is checked by hand and handed on to the caller.
    EXPECT_NE(boat, nullptr);
    if (boat != nullptr) {
      EXPECT_EQ(boat->Info(), &Kind(kind));
    }
    return boat;
  }

  // Runs the boat up to the moment the lane lets it out of the last chamber.
  bool RunToExit(LadderBoatProxy* boat) {
    // Either way out counts as the exit, so the caller checks which one was taken. The result is
    // false if neither state is reached within the limit of 120.
    return RunUntil(
               game(),
               [boat] {
                 const LadderBoatState s = boat->State();
                 return s == LadderBoatState::MoveOut || s == LadderBoatState::MoveToService;
               },
               120) > 0;
  }

  GameHarness& game() { return *harness_; }

  std::unique_ptr<GameHarness> harness_;
};

TEST_F(LockBoatTest, PlayStartsWithABoatOfAnOwnedKindInEveryOpenedLaneAtItsLaunchPoint) {
  for (int lane = 0; lane < 3; ++lane) Floor(kLock, lane).Unlock();
  // Unlocking has already launched boats, so the messages are cleared to count only those from the
  // restart.
  game().ClearMessages();
  game().Restart();
  ASSERT_EQ(Boats().size(), 3u);
  const auto asked = game().MessagesOf(SendType::CheckPullBoat);
  ASSERT_EQ(asked.size(), 3u);
  for (int lane = 0; lane < 3; ++lane) {
    SCOPED_TRACE(lane);
    LadderBoatProxy* boat = Boats()[lane].get();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->Index(), lane);
    // The messages come in lane order, and each carries the pointer of the boat in that lane.
    EXPECT_EQ(std::any_cast<LadderBoatProxy*>(asked[lane].args.at(0)), boat);
    EXPECT_EQ(boat->Info()->State(), UnlockState::Unlock);
    EXPECT_EQ(boat->State(), LadderBoatState::MoveInto);
    EXPECT_EQ(boat->CurMoveIntoStep(), MoveIntoStep::Mid);
    const engine::Vector3 at = boat->transform()->position();
    // Lanes lie 3.3 apart from x = 1.25, so lane 2 is at 7.85 and lane 3, opened further down, at
    // 11.15.
    EXPECT_NEAR(at.x, 1.25 + 3.3 * lane, 1e-4);
    EXPECT_NEAR(at.y, -1.3, 1e-4);
    EXPECT_NEAR(at.z, -30, 0.2);
    // Without an escort there is no pull boat and the escort's share of the payout is zero.
    EXPECT_EQ(boat->PullBoat(), nullptr);
    EXPECT_DOUBLE_EQ(boat->ProfitMul(), 0);
  }
  // A lane opened later gets its boat at once; a floor opened in an ordinary world launches none.
  Floor(kLock, 3).Unlock();
  ASSERT_NE(LaneBoat(3), nullptr);
  EXPECT_NEAR(LaneBoat(3)->transform()->position().x, 11.15, 1e-4);
  EXPECT_EQ(ActiveBoats(), 4);
  game().ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Last});
  ASSERT_GT(RunUntil(game(), [this] { return game().CountOf(SendType::ChangeFinish) > 0; }), 0);
  ASSERT_EQ(Worlds().CurWorldID(), 1);
  Floor(1, 0).Unlock();
  EXPECT_TRUE(Boats().empty());
  EXPECT_EQ(ActiveBoats(), 0);
}

TEST_F(LockBoatTest, ALaneOfAWorldThatOwnsNoKindAnyMoreLaunchesNoBoatAfterItsPassage) {
  LadderBoatProxy* boat = OpenLaneWith(0, 1);
  ASSERT_NE(boat, nullptr);
  // The kinds are locked while the boat is already under way. It still finishes its passage, and
  // only the launch after it finds nothing to send.
  for (LadderBoatInfo* kind : LadderBoatMgr::Instance().GetList(kLock)) kind->SetState(UnlockState::Lock);
  game().ClearMessages();
  ASSERT_GT(RunUntil(
                game(), [boat] { return boat->State() == LadderBoatState::None; }, 120),
            0);
  // The lane still asks for its next boat once, which shows that the empty list comes from the
  // missing kinds and not from a request never made.
  EXPECT_EQ(game().CountOf(SendType::CreateLadderBoat), 1);
  EXPECT_TRUE(Boats().empty());
  EXPECT_EQ(ActiveBoats(), 0);
  const double pile = Floor(kLock, 0).OffsetGold();
  game().RunSeconds(60);
  EXPECT_EQ(Floor(kLock, 0).OffsetGold(), pile);
}

TEST_F(LockBoatTest, TheEntryRunsItsThreeStepsAtTheirSpeedsAndAnEscortsSpeedRestartsTheCurrentOne) {
  LadderBoatProxy* boat = OpenLaneWith(0, 1);
  ASSERT_NE(boat, nullptr);
  const LadderItemView& lane = *WorldViewMgr::Instance().GetLadderItemView(0);
  const float lineZ = lane.GetLinePoint()->position().z;
  const float startZ = boat->transform()->position().z;
  // Half way through the first step the escort's speed applies to what is left of it.
  const double half = (lineZ - 1 - startZ) / LadderBoatProxy::defaultOutSpeed / 2;
  // The first step ends 1 unit before the line point, so this is half the time that distance takes
  // at the default speed.
  game().RunSeconds(half);
  ASSERT_EQ(boat->CurMoveIntoStep(), MoveIntoStep::Mid);
  boat->RefreshSpeedMul();
  const float mul = boat->speedMul;
  EXPECT_FLOAT_EQ(mul, 1.2f);
  // With the factor 1.2 the boat goes from 1.5 to 1.8 units a second on the way in, and from 0.5
  // to 0.6 over the line step.
  EXPECT_FLOAT_EQ(boat->outSpeed, 1.5f * mul);
  EXPECT_FLOAT_EQ(boat->inSpeed, 0.5f * mul);
  EXPECT_FLOAT_EQ(boat->dragSpeed, lane.Info()->GetDragSpeed() * mul);
  // The lane takes over the factor as well, not just the boat.
  EXPECT_FLOAT_EQ(lane.extraSpeedMul, mul);
  const double rest = (lineZ - 1 - boat->transform()->position().z) / boat->outSpeed;
  EXPECT_NEAR(RunUntil(game(), [boat] { return boat->CurMoveIntoStep() == MoveIntoStep::Line; }), rest, 0.05);
  // The line step covers the last 1 unit, which takes about 1.67 s at 0.6 units a second.
  EXPECT_NEAR(RunUntil(game(), [boat] { return boat->CurMoveIntoStep() == MoveIntoStep::Enter; }),
              1 / boat->inSpeed, 0.05);
  // The last step runs from the line to the enter point at the drag speed, which differs from lane
  // to lane and includes the escort's factor.
  const double enter = (lane.GetEnterPoint()->position().z - lineZ) / boat->dragSpeed;
  EXPECT_NEAR(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::WaitDoor; }), enter, 0.05);
  EXPECT_EQ(boat->CurMoveIntoStep(), MoveIntoStep::None);
  EXPECT_NEAR(boat->transform()->position().z, lane.GetEnterPoint()->position().z, 1e-3);
}

TEST_F(LockBoatTest, LaneMessagesReachOnlyTheirLanesBoatInTheStatesThatExpectThem) {
  LadderBoatProxy* boat = OpenLaneWith(0, 1);
  ASSERT_NE(boat, nullptr);
  ASSERT_GT(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::WaitDoor; }), 0);
  // Waiting at the first gate: a way out is no message for it, nor another lane's way on.
  Send::SendMsg(SendType::LadderBoatMoveOut, {0});
  Send::SendMsg(SendType::LadderBoatMoveNext, {1});
  game().Step();
  EXPECT_EQ(boat->State(), LadderBoatState::WaitDoor);
  // No message is sent by the test here: the lane itself lets the boat on when its gate is ready.
  ASSERT_GT(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::MoveNext; }), 0);
  // Sailing into the chamber, a repeated way on changes nothing: the boat arrives when it would.
  const LadderItemView& lane = *WorldViewMgr::Instance().GetLadderItemView(0);
  // Taken at the start of the move, so the half second run below has to be subtracted from it. A
  // restarted move would arrive late and miss the tolerance.
  const double arrival =
      std::abs(lane.GetStepPoint()->position().z - boat->transform()->position().z) / boat->dragSpeed;
  game().RunSeconds(0.5);
  Send::SendMsg(SendType::LadderBoatMoveNext, {0});
  Send::SendMsg(SendType::LadderBoatMoveOut, {0});
  EXPECT_EQ(boat->State(), LadderBoatState::MoveNext);
  EXPECT_NEAR(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::WaitCloseDoor; }),
              arrival - 0.5, 0.05);
  // In the chamber the boat rides on its water.
  EXPECT_EQ(boat->transform()->parent(), lane.GetStepPoint()->parent()->Find("WA"));
}

TEST_F(LockBoatTest, APayoutIsWorthTheKindsAndTheEscortsExtraAndTheBoatShowsItsShare) {
  struct Case {
    int kind;
    bool escort;
    bool doubled;
  };
  for (const Case& c :
       {Case{1, false, false}, Case{4, false, false}, Case{6, true, false}, Case{4, true, true}}) {
    SCOPED_TRACE(c.kind);
    // Each case needs its own game, since an unlocked kind, a running boost and an open lane would
    // carry over to the next.
    Fresh();
    LadderBoatProxy* boat = OpenLaneWith(0, c.kind);
    ASSERT_NE(boat, nullptr);
    const double extra = Kind(c.kind).refLadderBoat->ExtraGain;
    EXPECT_DOUBLE_EQ(LadderBoatViewMgr::Instance().GetExtraGain(0), 1 + extra);
    // Lane 1 has no boat, and a lane without one pays the plain factor of 1.
    EXPECT_DOUBLE_EQ(LadderBoatViewMgr::Instance().GetExtraGain(1), 1);
    if (c.escort) boat->RefreshProfitMul();
    const double profit = c.escort ? 1.2 - 1 : 0;
    EXPECT_NEAR(boat->ProfitMul(), profit, 1e-6);
    if (c.doubled) Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
    ASSERT_EQ(ADMgr::Instance().doubleInUse, c.doubled);
    const double doubled = c.doubled ? 2 : 1;
    DamItemInfo& floor = Floor(kLock, 0);
    const double pile = floor.OffsetGold();
    // By the time the boat waits at the first gate exactly one payout has reached the pile, so the
    // difference is the worth of a single one.
    ASSERT_GT(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::WaitDoor; }), 0);
    // The shares are added, not multiplied. With a gain of 100, an extra of 0.5 and the boost
    // running, an escorted boat would bring 100 * 2 * (1 + 0.5 + 0.2) = 340.
    EXPECT_NEAR(floor.OffsetGold() - pile, floor.gain * doubled * (1 + extra + profit), 1e-6 * floor.gain);
    // The boat's text shows the kind's share; the escort shows its own.
    const double shown = floor.gain * doubled * (1 + extra);
    int texts = 0;
    for (const auto& object : engine::Scene::Current().objects()) {
      // Inactive texts are skipped because a pooled one can still hold the value it showed last.
      const GainProxy* text = object->activeInHierarchy() ? object->GetComponent<GainProxy>() : nullptr;
      // The tolerance is relative, as gains differ widely in size between kinds and lanes.
      if (text != nullptr && std::abs(text->lastValue - shown) <= 1e-9 * shown) ++texts;
    }
    EXPECT_EQ(texts, 1);
  }
}

TEST_F(LockBoatTest, TheFirstLanesBoatDocksAtAFreeServiceBerthForThreeRealSecondsAndOthersSailOut) {
  struct Case {
    int lane;
    bool stationOpen;
    bool berthTaken;
    LadderBoatState way;
  };
  // Only the first case meets all three conditions: lane 0, an open station and a free berth. Each
  // of the others breaks one of them and must sail straight out.
  for (const Case& c :
       {Case{0, true, false, LadderBoatState::MoveToService}, Case{0, true, true, LadderBoatState::MoveOut},
        Case{0, false, false, LadderBoatState::MoveOut}, Case{1, true, false, LadderBoatState::MoveOut}}) {
    SCOPED_TRACE(testing::Message() << c.lane << c.stationOpen << c.berthTaken);
    Fresh();
    Services().InfoList()[0]->SetState(c.stationOpen ? UnlockState::Unlock : UnlockState::WaitUnlock);
    for (int lane = 0; lane < c.lane; ++lane) Floor(kLock, lane).Unlock();
    LadderBoatProxy* boat = OpenLaneWith(c.lane, 1);
    ASSERT_NE(boat, nullptr);
    // Set while the boat is still on its way, because the berth is looked at only when the boat
    // leaves the last chamber.
    Services().isOccupied = c.berthTaken;
    game().ClearMessages();
    ASSERT_TRUE(RunToExit(boat));
    EXPECT_EQ(boat->State(), c.way);
    EXPECT_EQ(boat->UseServiceInfo() != nullptr, c.way == LadderBoatState::MoveToService);
    if (c.way != LadderBoatState::MoveToService) {
      ASSERT_GT(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::None; }), 0);
      // Lane 1 opened after lane 0, whose own boat may be at the berth meanwhile.
      if (c.lane == 0) {
        EXPECT_EQ(game().CountOf(SendType::AddServicePeopleCount), 0);
        EXPECT_EQ(Services().isOccupied, c.berthTaken);
      }
      continue;
    }
    // The berth is taken as soon as the boat heads for it, before it docks, so no other boat can
    // choose it meanwhile.
    EXPECT_TRUE(Services().isOccupied);
    ASSERT_GT(RunUntil(game(), [this] { return game().CountOf(SendType::AddServicePeopleCount) > 0; }), 0);
    // Docked: the exit gate closes behind it and the lane asks for its next boat.
    const engine::Transform* berth = WorldViewMgr::Instance().GetServiceBoatPoint();
    EXPECT_NEAR(boat->transform()->position().x, berth->position().x, 1e-3);
    EXPECT_NEAR(boat->transform()->position().z, berth->position().z, 1e-3);
    EXPECT_EQ(game().CountOf(SendType::CreateLadderBoat), 1);
    EXPECT_EQ(game().CountOf(SendType::TryGetScanningGain), 1);
    EXPECT_EQ(Services().peopleCount, ServiceInfo::SERVICE_PEOPLE_COUNT);
    // The stay does not stretch with the game's time scale.
    engine::Time::timeScale = 0.5f;
    // At half speed a stay counted in scaled time would take 6 s here instead of 3.
    EXPECT_NEAR(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::MoveServiceOver; }), 3,
                0.05);
    engine::Time::timeScale = 1;
    // Casting off does not free the berth. It stays taken until the boat is gone, which the check
    // after the next wait confirms.
    EXPECT_TRUE(Services().isOccupied);
    ASSERT_GT(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::None; }), 0);
    EXPECT_FALSE(Services().isOccupied);
    // Still one message after the whole visit, so the people are added at docking and not again on
    // leaving.
    EXPECT_EQ(game().CountOf(SendType::AddServicePeopleCount), 1);
  }
}

TEST_F(LockBoatTest, AnOpenScannerOutlinesTheLeavingBoatAndAClosedOneOnlyHearsOfIt) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open);
    Fresh();
    Scanners().InfoList()[0]->SetState(open ? UnlockState::Unlock : UnlockState::WaitUnlock);
    LadderBoatProxy* boat = OpenLaneWith(0, 1);
    ASSERT_NE(boat, nullptr);
    const engine::GameObject* outline = boat->transform()->Find("Outline")->gameObject();
    game().ClearMessages();
    ASSERT_TRUE(RunToExit(boat));
    // The outline is already switched at the moment of the exit, and it goes off again by
    // MoveOver.
    EXPECT_EQ(outline->activeSelf(), open);
    ASSERT_GT(RunUntil(game(), [boat] { return boat->State() == LadderBoatState::MoveOver; }), 0);
    EXPECT_FALSE(outline->activeSelf());
    const auto states = game().MessagesOf(SendType::ChangeScanningState);
    // An open scanner is told twice, first on and then off as the boat passes. A closed one gets
    // no state change at all.
    ASSERT_EQ(states.size(), open ? 2u : 0u);
    if (open) {
      EXPECT_EQ(ArgAt<int>(states[0].args, 0), 0);
      EXPECT_TRUE(ArgAt<bool>(states[0].args, 1));
      EXPECT_FALSE(ArgAt<bool>(states[1].args, 1));
    }
    const auto asked = game().MessagesOf(SendType::TryGetScanningGain);
    // The gain is asked for in both cases with the lane as its argument, so whether it is granted
    // is not decided by the boat.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(ArgAt<int>(asked[0].args, 0), 0);
  }
}

TEST_F(LockBoatTest,
       LeavingTheLockWorldMidPassageLeavesNoBoatAndPaysNothingAndTheWayBackStartsEveryLaneAfresh) {
  for (int lane = 0; lane < 3; ++lane) Floor(kLock, lane).Unlock();
  ASSERT_EQ(Boats().size(), 3u);
  game().RunSeconds(35);
  ASSERT_NE(Floor(kLock, 0).stepIndex + Floor(kLock, 1).stepIndex + Floor(kLock, 2).stepIndex, -1);
  game().ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Last});
  ASSERT_GT(RunUntil(game(), [this] { return game().CountOf(SendType::ChangeFinish) > 0; }), 0);
  ASSERT_EQ(Worlds().CurWorldID(), 1);
  EXPECT_TRUE(Boats().empty());
  EXPECT_EQ(ActiveBoats(), 0);
  std::vector<double> piles;
  // All five lanes are recorded, including the two never opened, so gold paid into a wrong lane
  // would show too.
  for (int lane = 0; lane < kLanes; ++lane) piles.push_back(Floor(kLock, lane).OffsetGold());
  game().RunSeconds(90);
  for (int lane = 0; lane < kLanes; ++lane) EXPECT_EQ(Floor(kLock, lane).OffsetGold(), piles[lane]) << lane;
  EXPECT_EQ(game().CountOf(SendType::ShowLadderBoatGain), 0);

  game().ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Next});
  ASSERT_GT(RunUntil(game(), [this] { return game().CountOf(SendType::ChangeFinish) > 0; }), 0);
  ASSERT_EQ(Worlds().CurWorldID(), kLock);
  ASSERT_EQ(Boats().size(), 3u);
  EXPECT_EQ(ActiveBoats(), 3);
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(LaneBoat(lane)->State(), LadderBoatState::MoveInto);
    // The passage broken off earlier is not resumed: the lane is back at its first step with its
    // boat at the entry.
    EXPECT_EQ(Floor(kLock, lane).stepIndex, 0);
  }
  // One passage of each lane: n + 1 payouts per lane, paid once each.
  game().ClearMessages();
  // A lane asks for a new boat when its passage ends, so the third request marks the end of the
  // last of the three.
  ASSERT_GT(RunUntil(
                game(), [this] { return game().CountOf(SendType::CreateLadderBoat) == 3; }, 150),
            0);
  int paid[3] = {};
  for (const auto& m : game().MessagesOf(SendType::ShowLadderBoatGain)) ++paid[ArgAt<int>(m.args, 0)];
  for (int lane = 0; lane < 3; ++lane) {
    const int chambers = WorldViewMgr::Instance().GetLadderItemView(lane)->StepCount();
    // A lane with 3 chambers pays 4 times, for example. Exact equality catches a payout made twice
    // as well as one lost over the world change.
    EXPECT_EQ(paid[lane], chambers + 1) << lane;
  }
}

TEST_F(LockBoatTest, AWorldResetUnderTheFadeTakesEveryBoatAwayAndPlayGoesOnWithoutThem) {
  for (int lane = 0; lane < 2; ++lane) Floor(kLock, lane).Unlock();
  // An open station with a free berth sends lane 0's boat there, so the reset also has a berth to
  // give back.
  Services().InfoList()[0]->SetState(UnlockState::Unlock);
  ASSERT_TRUE(RunToExit(LaneBoat(0)));
  game().ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Reset});
  ASSERT_GT(RunUntil(game(), [this] { return game().CountOf(SendType::ChangeFinish) > 0; }), 0);
  ASSERT_EQ(game().CountOf(SendType::ResetWorld), 1);
  EXPECT_TRUE(Boats().empty());
  EXPECT_EQ(ActiveBoats(), 0);
  EXPECT_FALSE(Services().isOccupied);
  game().RunSeconds(30);
  EXPECT_EQ(ActiveBoats(), 0);
  // Counted from before the fade, so this rules out a payout during the fade as well as in the 30
  // s after it.
  EXPECT_EQ(game().CountOf(SendType::ShowLadderBoatGain), 0);
}

}  // namespace
}  // namespace rw
