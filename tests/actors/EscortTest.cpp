// Tow boats and the gold dolphin escorting the lock boats of the booted lock world: a launched boat
// gets the hired dolphin or the first free tow boat, which sails out, hooks its cable at the boat's
// tow point and rides along, raising the boat's speed and profit, then returns along two legs; a
// busy harbour leaves a boat alone; a world left mid-escort takes every escort home.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "actors/RobotAutoRotateProxy.h"
#include "actors/boats/GoldDolphinProxy.h"
#include "actors/boats/LadderBoatProxy.h"
#include "actors/boats/PullBoatProxy.h"
#include "actors/items/GainProxy.h"
#include "actors/items/LadderLineProxy.h"
#include "engine/scene/Scene.h"
#include "facilities/lock/LadderBoatInfo.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/PullInfo.h"
#include "facilities/lock/PullItemInfo.h"
#include "facilities/lock/PullMgr.h"
#include "framework/CurrencyMgr.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "scene/SceneTestSupport.h"
#include "types/ADType.h"
#include "types/DarkType.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::Transform;
using engine::Vector3;
using test::LaneBoat;
using test::RunUntil;

constexpr int kLock = 2;

PullItemInfo& Line(PullType type) { return *PullMgr::Instance().GetItemInfo(kLock, type); }
PullInfo& Harbour() { return *WorldMgr::Instance().GetWorld(kLock)->pullInfo; }
PullView& HarbourView() { return test::Scene().Pull(); }
PullBoatProxy& TowBoat(int berth) { return *HarbourView().BoatAt(berth); }
GoldDolphinProxy& Dolphin() { return *HarbourView().Dolphin(); }
const Transform* Child(const char* path) { return test::Scene().ItemGO()->transform()->Find(path); }
float Gap(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

class EscortTest : public ::testing::Test {
 protected:
  EscortTest() { test::RestartIn(game, kLock); }

  static void OwnTowBoats(int count) {
    while (Harbour().unlockCount < count) ASSERT_TRUE(Line(PullType::Count).TryUpgrade(true));
  }
  // Opens lane `lane`, which launches its first boat at once.
  static LadderBoatProxy* Launch(int lane) {
    test::Floor(kLock, lane).Unlock();
    LadderBoatProxy* boat = LaneBoat(lane);
    EXPECT_NE(boat, nullptr);
    return boat;
  }
  bool Until(const std::function<bool()>& done, double limit = 120) {
    return RunUntil(game, done, limit) >= 0;
  }

  test::GameHarness game;
};

TEST_F(EscortTest, AnEscortSailsOutHooksItsCableRaisesTheBoatsSpeedAndProfitAndReturnsAlongTwoLegs) {
  OwnTowBoats(2);
  Line(PullType::Speed).SetLevel(4);
  Line(PullType::Profit).SetLevel(6);
  PullBoatProxy& escort = TowBoat(0);
  const Transform* out = escort.transform()->parent()->Find("OutPoint");
  const Transform* berth = escort.transform()->parent()->Find("BackPoint");
  const double toOut = Gap(escort.transform()->position(), out->position()) / PullBoatProxy::moveSpeed;

  LadderBoatProxy* boat = Launch(0);
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(escort.state, PullBoatState::MoveToDrag);
  EXPECT_EQ(escort.TargetBoat(), boat);
  EXPECT_EQ(TowBoat(1).state, PullBoatState::Idle);
  EXPECT_TRUE(escort.transform()->Find("wave")->gameObject()->activeSelf());
  EXPECT_TRUE(escort.GetComponent<RobotAutoRotateProxy>()->enabled());
  // First the departure point, straight; then on to the boat, hooking on where its tow point is.
  game.RunSeconds(toOut + 0.05);
  EXPECT_LT(Gap(escort.transform()->position(), out->position()), 0.3f);
  ASSERT_TRUE(Until([&] { return escort.state == PullBoatState::Move; }, 30));
  EXPECT_EQ(boat->PullBoat(), &escort);
  EXPECT_FLOAT_EQ(boat->speedMul, static_cast<float>(Line(PullType::Speed).GetValue()));
  EXPECT_FLOAT_EQ(boat->outSpeed, LadderBoatProxy::defaultOutSpeed * boat->speedMul);
  EXPECT_DOUBLE_EQ(boat->ProfitMul(), Line(PullType::Profit).GetValue() - 1);
  EXPECT_FALSE(escort.GetComponent<RobotAutoRotateProxy>()->enabled());
  ASSERT_NE(escort.Line(), nullptr);
  EXPECT_EQ(escort.Line()->StartPoint(), escort.transform());
  EXPECT_EQ(escort.Line()->FinishPoint(), boat->GetTowLinekPoint());
  game.RunSeconds(0.5);
  EXPECT_LT(Gap(escort.transform()->position(), boat->GetPullPoint()->position()), 1e-3f);

  // A speed upgrade while it tows reaches the boat.
  CurrencyMgr::Instance().SetGold(Line(PullType::Speed).GetCost() + 1);
  ASSERT_TRUE(Line(PullType::Speed).TryUpgrade(false));
  EXPECT_FLOAT_EQ(boat->speedMul, static_cast<float>(Line(PullType::Speed).GetValue()));

  // Each lane payout shows the escort's share over it.
  bool shared = false;
  ASSERT_TRUE(Until([&] {
    for (const auto& m : game.MessagesOf(SendType::ShowLadderBoatGain)) {
      const double share = boat->ProfitMul() * ArgAt<double>(m.args, 2);
      for (const auto& object : engine::Scene::Current().objects()) {
        const auto* text = object->GetComponent<GainProxy>();
        if (text == nullptr || !object->activeInHierarchy() ||
            std::fabs(text->lastValue - share) > 1e-9 * share)
          continue;
        shared = shared || Gap(object->transform()->position(),
                               escort.transform()->position() + Vector3{0, 1, 0}) < 0.5f;
      }
    }
    game.ClearMessages();
    return shared;
  }));

  // Leaving the lock the boat turns the escort with it; once it is gone the escort comes home, no
  // next boat being launched (no kind is owned any more) to call it out again.
  for (LadderBoatInfo* kind : LadderBoatMgr::Instance().GetList(kLock)) kind->SetState(UnlockState::Lock);
  ASSERT_TRUE(Until([&] { return boat->State() == LadderBoatState::MoveOut; }));
  EXPECT_TRUE(escort.GetComponent<RobotAutoRotateProxy>()->enabled());
  LadderLineProxy* cable = escort.Line();
  ASSERT_TRUE(Until([&] { return escort.state == PullBoatState::MoveBack; }));
  EXPECT_FALSE(cable->gameObject()->activeSelf());
  EXPECT_EQ(escort.Line(), nullptr);
  EXPECT_EQ(escort.TargetBoat(), nullptr);
  const Transform* entry = Child("Pull/ToBackPoint");
  EXPECT_LT(Gap(escort.transform()->position(), entry->position()), 0.3f);
  const double legX = std::fabs(berth->position().x - entry->position().x) / PullBoatProxy::moveSpeed;
  const double legZ = std::fabs(berth->position().z - entry->position().z) / PullBoatProxy::moveSpeed;
  const double home = RunUntil(
      game, [&] { return escort.state == PullBoatState::Idle; }, 30);
  EXPECT_NEAR(home, legX + legZ, 0.1);
  EXPECT_LT(Gap(escort.transform()->position(), berth->position()), 1e-3f);
}

TEST_F(EscortTest, WithEveryEscortBusyABoatPassesAloneAndIsNeverOfferedOneLater) {
  OwnTowBoats(1);
  LadderBoatProxy* first = Launch(0);
  LadderBoatProxy* second = Launch(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(TowBoat(0).TargetBoat(), first);
  std::set<const PullBoatProxy*> secondsEscorts;
  ASSERT_TRUE(Until([&] {
    if (second->PullBoat() != nullptr) secondsEscorts.insert(second->PullBoat());
    return second->State() == LadderBoatState::None || second->State() == LadderBoatState::MoveOver;
  }));
  EXPECT_TRUE(secondsEscorts.empty());
  EXPECT_DOUBLE_EQ(second->ProfitMul(), 0);
  EXPECT_FLOAT_EQ(second->speedMul, 1);
}

TEST_F(EscortTest, AnEscortCalledOnItsWayBackHeadsStraightForTheNewBoat) {
  OwnTowBoats(1);
  PullBoatProxy& escort = TowBoat(0);
  LadderBoatProxy* boat = Launch(0);
  ASSERT_NE(boat, nullptr);
  // The lane's next boat was launched while the escort still towed: a boat of a lane opened while
  // it heads home takes it.
  ASSERT_TRUE(Until([&] { return escort.state == PullBoatState::MoveBack; }));
  game.RunSeconds(0.2);
  ASSERT_EQ(escort.state, PullBoatState::MoveBack);
  LadderBoatProxy* next = Launch(1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(escort.TargetBoat(), next);
  EXPECT_EQ(escort.state, PullBoatState::MoveToDrag);
  const Vector3 from = escort.transform()->position();
  const Vector3 towAt = next->GetPullPoint()->position();
  game.Step(6);
  const Vector3 moved = escort.transform()->position() - from;
  ASSERT_GT(moved.magnitude(), 0.0f);
  const Vector3 heading = (towAt - from).normalized();
  EXPECT_GT((moved.normalized().x * heading.x + moved.normalized().z * heading.z), 0.99f);
  ASSERT_TRUE(Until([&] { return escort.state == PullBoatState::Move; }, 30));
  EXPECT_EQ(next->PullBoat(), &escort);
}

TEST_F(EscortTest, TheHiredGoldDolphinGoesFirstAndItsButtonReturnsAfterTheReturnThatFollowsTheHire) {
  OwnTowBoats(2);
  // Out of use, the dolphin never escorts.
  LadderBoatProxy* first = Launch(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TowBoat(0).TargetBoat(), first);
  EXPECT_EQ(Dolphin().state, PullBoatState::Idle);

  Send::SendMsg(SendType::UseAD, {true, ADType::GoldDolphin});
  LadderBoatProxy* second = Launch(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Dolphin().TargetBoat(), second);
  EXPECT_EQ(TowBoat(1).state, PullBoatState::Idle);
  ASSERT_TRUE(Until([&] { return Dolphin().state == PullBoatState::Move; }, 30));
  EXPECT_EQ(second->PullBoat(), &Dolphin());

  // The hire ends mid-escort: the dolphin finishes the job and shows its button once home.
  WorldMgr::Instance().curWorld->goldDolphinTimer = 0.001f;
  game.Step();
  EXPECT_FALSE(Dolphin().InUse());
  const auto button = [] { return Dolphin().transform()->Find("ADSUnlockUI")->gameObject()->activeSelf(); };
  EXPECT_FALSE(button());
  ASSERT_TRUE(Until([&] { return Dolphin().state == PullBoatState::MoveBack; }));
  EXPECT_FALSE(button());
  EXPECT_TRUE(Dolphin().transform()->Find("wave2")->gameObject()->activeSelf());
  ASSERT_TRUE(Until([&] { return Dolphin().state == PullBoatState::Idle; }, 30));
  EXPECT_TRUE(button());
  // The lane's next boat went to a tow boat, not to the dolphin out of use.
  LadderBoatProxy* next = LaneBoat(1);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, second);
  EXPECT_EQ(Dolphin().TargetBoat(), nullptr);
}

TEST_F(EscortTest, LeavingTheWorldMidEscortTakesEveryEscortHomeAndDropsItsCable) {
  OwnTowBoats(2);
  Send::SendMsg(SendType::UseAD, {true, ADType::GoldDolphin});
  LadderBoatProxy* towed = Launch(0);
  LadderBoatProxy* approached = Launch(1);
  ASSERT_NE(towed, nullptr);
  ASSERT_NE(approached, nullptr);
  PullBoatProxy* towing = &Dolphin();
  EXPECT_EQ(towing->TargetBoat(), towed);
  EXPECT_EQ(TowBoat(0).TargetBoat(), approached);
  ASSERT_TRUE(Until([&] { return towing->state == PullBoatState::Move; }, 30));
  LadderLineProxy* cable = towing->Line();
  ASSERT_NE(cable, nullptr);

  game.ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Last});
  ASSERT_TRUE(Until([&] { return game.CountOf(SendType::ChangeFinish) > 0; }, 10));
  ASSERT_NE(WorldMgr::Instance().GetWorldType(), WorldType::Ladder);
  EXPECT_FALSE(cable->gameObject()->activeSelf());
  game.RunSeconds(10);
  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step(2);
  ASSERT_EQ(WorldMgr::Instance().GetWorldType(), WorldType::Ladder);
  // The harbour binds again with its escorts at their moorings, free for the lanes' new boats.
  for (PullBoatProxy* escort : {&TowBoat(0), &TowBoat(1), static_cast<PullBoatProxy*>(&Dolphin())}) {
    EXPECT_NE(escort->state, PullBoatState::None);
    EXPECT_EQ(escort->Line(), nullptr);
    if (escort->TargetBoat() == nullptr) {
      EXPECT_EQ(escort->state, PullBoatState::Idle);
      EXPECT_LT(
          Gap(escort->transform()->position(), escort->transform()->parent()->Find("BackPoint")->position()),
          1e-3f);
    }
  }
  ASSERT_TRUE(Until([&] { return LaneBoat(0) != nullptr && LaneBoat(0)->PullBoat() != nullptr; }, 30));
  EXPECT_EQ(LaneBoat(0)->PullBoat(), &Dolphin());
}

// Under the fade the boats go back to the pool a moment before the world changes: an escort that
// arrives then hooks nothing and heads home, and one already towing heads home too.
TEST_F(EscortTest, AnEscortWhoseBoatIsTakenAwayBeforeOrWhileItTowsHooksNothingAndHeadsHome) {
  OwnTowBoats(2);
  LadderBoatProxy* towed = Launch(0);
  ASSERT_NE(towed, nullptr);
  PullBoatProxy& towing = TowBoat(0);
  ASSERT_TRUE(Until([&] { return towing.state == PullBoatState::Move; }, 30));
  LadderBoatProxy* approached = Launch(1);
  ASSERT_NE(approached, nullptr);
  PullBoatProxy& approaching = TowBoat(1);
  ASSERT_EQ(approaching.TargetBoat(), approached);
  ASSERT_TRUE(Until(
      [&] {
        return approaching.state == PullBoatState::MoveToDrag &&
               Gap(approaching.transform()->position(), approached->GetPullPoint()->position()) < 0.2f;
      },
      30));
  LadderLineProxy* cable = towing.Line();
  Send::SendMsg(SendType::RecycleAllPeople);
  EXPECT_EQ(towing.state, PullBoatState::MoveBack);
  EXPECT_FALSE(cable->gameObject()->activeSelf());
  ASSERT_TRUE(Until([&] { return approaching.state != PullBoatState::MoveToDrag; }, 2));
  EXPECT_EQ(approaching.state, PullBoatState::MoveBack);
  EXPECT_EQ(approaching.Line(), nullptr);
  EXPECT_EQ(approached->PullBoat(), nullptr);
}

TEST_F(EscortTest, AWorldResetMidEscortPutsEveryEscortBackAtItsMooringWithoutItsCable) {
  OwnTowBoats(2);
  Send::SendMsg(SendType::UseAD, {true, ADType::GoldDolphin});
  ASSERT_NE(Launch(0), nullptr);
  ASSERT_NE(Launch(1), nullptr);
  std::vector<engine::Ref<PullBoatProxy>> escorts{&TowBoat(0), &TowBoat(1), &Dolphin()};
  ASSERT_TRUE(Until(
      [&] { return Dolphin().state == PullBoatState::Move && TowBoat(0).state == PullBoatState::Move; }, 30));

  game.ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Reset});
  ASSERT_TRUE(Until([&] { return game.CountOf(SendType::ChangeFinish) > 0; }, 10));
  ASSERT_EQ(game.CountOf(SendType::ResetWorld), 1);
  for (const auto& ref : escorts) {
    const PullBoatProxy* escort = ref.get();
    ASSERT_NE(escort, nullptr);
    EXPECT_EQ(escort->state, PullBoatState::None);
    EXPECT_EQ(escort->TargetBoat(), nullptr);
    EXPECT_EQ(escort->Line(), nullptr);
    EXPECT_LT(
        Gap(escort->transform()->position(), escort->transform()->parent()->Find("BackPoint")->position()),
        1e-3f);
  }
  for (const auto& object : engine::Scene::Current().objects()) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    EXPECT_EQ(object->GetComponent<LadderLineProxy>(), nullptr) << "a cable is left in the scene";
  }
}

}  // namespace
}  // namespace rw
