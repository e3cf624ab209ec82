// The utility vehicle in the booted game: parked at the shore area of the floor being built with
// its hire sign, hired through its window and the rewarded-ad gate, it builds the floor at three
// times the best worker's speed and capacity, each of its pieces counted once, and parks again
// when the floor is complete or the hire's countdown ends, giving back what it had reserved.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "actors/TriggerProxy.h"
#include "actors/vehicle/CutCarProxy.h"
#include "facilities/shore/ResourceProxy.h"
#include "facilities/shore/TreeItemView.h"
#include "framework/WindowMgr.h"
#include "ui/DamPanelFixture.h"
#include "world/BuildMgr.h"
#include "world/WorldInfo.h"

namespace rw {
namespace {

using test::Floor;
using test::Worlds;

// The floors are built by the vehicle alone: the scene's workers are dismissed.
class UtilityVehicleTest : public test::DamPanelFixture {
 protected:
  static CutCarProxy* Car(int area) {
    return WorldViewMgr::Instance().View()->Tree().GetItemView(area)->ADCar();
  }
  static bool SignShown(const CutCarProxy& car) {
    return car.adGO->activeSelf() && car.triggerProxy->gameObject()->activeSelf();
  }
  static bool WindowOpen() {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), "UtilityVehicleWindow") != open.end();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }
  // The player looks at the vehicle and taps it.
  void TapCar(CutCarProxy& car) {
    // The camera stands off the vehicle as it stands off a floor it looks at.
    const engine::Vector3 offset =
        WorldViewMgr::Instance().GetDamCameraPosByIndex(1) - View(1).ItemGO()->transform()->position();
    Send::SendMsg(SendType::CameraFocus, {car.transform()->position() + offset});
    game.RunSeconds(1.5);
    ASSERT_TRUE(game.TapObject(car.triggerProxy->transform()));
  }
  // Taps the parked vehicle and hires it with a skip-ad ticket.
  void Hire(CutCarProxy& car) {
    TapCar(car);
    game.RunSeconds(0.5);
    ASSERT_TRUE(WindowOpen());
    test::Wallet().SetSkipADTicket(1);
    game.ClearMessages();
    ASSERT_TRUE(game.Tap("UtilityVehicleWindow/Root/BG/btnHire"));
    game.Step(2);
  }
  static int Needed(int floor) {
    int total = 0;
    for (const auto& entry : Floor(1, floor).BuildInfoList()) total += entry->maxCount;
    return total;
  }
};

TEST_F(UtilityVehicleTest, HiredFromItsWindowItBuildsTheFloorAtThreeTimesTheBestWorkerAndParksWhenItIsDone) {
  OpenFloorZero();
  BuyFloorOne();
  CutCarProxy* car = Car(1);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(Car(2), nullptr);
  EXPECT_FLOAT_EQ(car->ai->maxSpeed, BuildMgr::Instance().GetMaxSpeed() * 3);
  EXPECT_EQ(car->maxCount, BuildMgr::Instance().GetMaxCapacity() * 3);
  EXPECT_TRUE(SignShown(*car));

  // Closing the window hires nothing.
  TapCar(*car);
  game.RunSeconds(0.5);
  ASSERT_TRUE(WindowOpen());
  ASSERT_TRUE(game.Tap("UtilityVehicleWindow/Root/BG/btnClose"));
  game.RunSeconds(0.5);
  EXPECT_FALSE(WindowOpen());
  EXPECT_FALSE(Worlds().curWorld->adCarInUse);

  Hire(*car);
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(test::Wallet().SkipADTicket(), 0);
  EXPECT_TRUE(Worlds().curWorld->adCarInUse);
  EXPECT_FALSE(SignShown(*car));
  EXPECT_NE(car->state, CutPeopleState::None);

  ASSERT_TRUE(RunUntil([] { return Floor(1, 1).State() == UnlockState::CountFinish; }, 170));
  // Every piece landed once and was counted once.
  EXPECT_EQ(game.CountOf(SendType::AddBuildCount), Needed(1));
  for (const auto& entry : Floor(1, 1).BuildInfoList()) {
    EXPECT_EQ(entry->BuildFinishCount(), entry->maxCount);
    EXPECT_EQ(entry->offsetCount, 0);
  }
  int reserved = 0;
  for (const auto& message : game.MessagesOf(SendType::AddBuildOffset))
    reserved += ArgAt<int>(message.args, 0);
  EXPECT_EQ(reserved, Needed(1));

  // Nothing left to fetch: it drives back to park and the countdown stands still meanwhile.
  ASSERT_TRUE(RunUntil([car] { return car->state == CutPeopleState::Idle; }, 30));
  const auto pauses = game.MessagesOf(SendType::PauseADCar);
  ASSERT_FALSE(pauses.empty());
  EXPECT_TRUE(ArgAt<bool>(pauses.front().args, 0));
  EXPECT_TRUE(Worlds().curWorld->isPauseADCar);
  EXPECT_LE(engine::Vector3::Distance(car->transform()->position(), car->idlePoint->position()),
            car->arriveDis);
  EXPECT_FALSE(SignShown(*car));
}

TEST_F(UtilityVehicleTest, WhenTheHireRunsOutMidWorkItDropsItsLoadGivesBackItsReservationsAndParks) {
  OpenFloorZero();
  BuyFloorOne();
  CutCarProxy* car = Car(1);
  ASSERT_NE(car, nullptr);
  Hire(*car);
  // Cutting its first tree, with the piece reserved.
  ASSERT_TRUE(RunUntil([car] { return car->state == CutPeopleState::Cut; }, 60));
  engine::Transform* tree = car->moveTarget.get();
  ASSERT_NE(tree, nullptr);
  const int reserved = car->offsetCount;
  ASSERT_GE(reserved, 1);
  const int delivered = Floor(1, 1).BuildInfoList().at(0)->BuildFinishCount();

  game.ClearMessages();
  Worlds().curWorld->adCarTimer = 0.01f;
  game.Step();
  const auto ended = game.MessagesOf(SendType::UseAD);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_FALSE(ArgAt<bool>(ended[0].args, 0));
  const auto returned = game.MessagesOf(SendType::ADMinusOffset);
  ASSERT_EQ(returned.size(), 1u);
  EXPECT_EQ(ArgAt<BuildItemType>(returned[0].args, 0), BuildItemType::Wood);
  EXPECT_EQ(ArgAt<int>(returned[0].args, 1), reserved);
  EXPECT_EQ(game.CountOf(SendType::CheckIdleCutPeople), 1);
  // The tree is spent without a piece; the floor holds no reservation of the vehicle's.
  EXPECT_TRUE(tree->gameObject()->GetComponent<ResourceProxy>()->isUsed);
  EXPECT_EQ(car->curCount, 0);
  EXPECT_EQ(car->offsetCount, 0);

  ASSERT_TRUE(RunUntil([car] { return car->state == CutPeopleState::Idle; }, 30));
  game.RunSeconds(1);
  EXPECT_EQ(Floor(1, 1).BuildInfoList().at(0)->BuildFinishCount(), delivered);
  for (const auto& entry : Floor(1, 1).BuildInfoList()) EXPECT_EQ(entry->offsetCount, 0);
  EXPECT_EQ(car->resourceRoot->childCount(), 0);
  EXPECT_TRUE(SignShown(*car));
  EXPECT_FALSE(Worlds().curWorld->adCarInUse);
}

TEST_F(UtilityVehicleTest, OnlyTheVehicleOfTheFloorBeingBuiltOffersItsHireAndARestartEndsTheHire) {
  OpenFloorZero();
  BuyFloorOne();
  CutCarProxy* car = Car(1);
  ASSERT_NE(car, nullptr);
  Hire(*car);
  game.Restart();
  // The hire is not saved; the scene built again parks a vehicle at the floor still waiting.
  EXPECT_FALSE(Worlds().curWorld->adCarInUse);
  car = Car(1);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(SignShown(*car));
  EXPECT_EQ(car->state, CutPeopleState::None);
  // A completed floor's vehicle hides its sign.
  while (Floor(1, 1).State() == UnlockState::WaitCount) DeliverPiece();
  EXPECT_FALSE(SignShown(*car));
}

}  // namespace
}  // namespace rw
