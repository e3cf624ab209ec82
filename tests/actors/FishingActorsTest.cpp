// The fishing facility's fish, boxes and collection boats, driven through the game from its data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/fishing/FishProxy.h"
#include "actors/fishing/FishingBoatProxy.h"
#include "actors/fishing/FishingBoxProxy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

FishingView& Area() { return WorldViewMgr::Instance().View()->Fishing(); }
FishingInfo& Fishing() { return *Worlds().curWorld->fishingInfo; }
Transform* Point(const char* path) { return Area().ItemGO()->transform()->Find(path); }

class FishingActorsTest : public ::testing::Test {
 protected:
  // The fourth floor open and the first arm bought with an ad.
  void OpenFirstArm() {
    for (int i = 0; i < 4; ++i) Floor(Worlds().CurWorldID(), i).Unlock();
    Wallet().SetSkipADTicket(1);
    Fishing().InfoList().at(0)->TryUnlock();
    ASSERT_EQ(Fishing().InfoList().at(0)->State(), UnlockState::Unlock);
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }
  int LoggedFrom(const std::string& who) {
    int said = 0;
    for (const auto& record : game.log().Records()) said += record.message.find(who) != std::string::npos;
    return said;
  }

  void ExpectLostOnce(const char* point, const std::string& who,
                      const std::function<const GameObject*()>& actor) {
    OpenFirstArm();
    engine::GameObject::Destroy(Point(point)->gameObject());
    game.Step();
    game.log().Clear();
    const GameObject* lost = actor();
    ASSERT_NE(lost, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !lost->activeSelf(); }, 120));
    game.RunSeconds(1);
    EXPECT_EQ(LoggedFrom(who), 1);
    EXPECT_EQ(lost->transform()->parent(), ObjectPool::Instance().PoolTrans());
  }

  GameHarness game;
};

// A caught fish slides to its arm's out point, swims the channel point by point and leaps into the
// pool, where it splashes and goes back to the pool; its catch was paid when it appeared. With a
// channel of one point it leaps right after reaching it.
class FishChannelTest : public FishingActorsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FishChannelTest, ACaughtFishSwimsTheChannelAndLeapsIntoThePool) {
  OpenFirstArm();
  Transform* channel = Area().GetFishMoveRoot();
  for (int i = GetParam(); i < channel->childCount(); ++i)
    engine::GameObject::Destroy(channel->GetChild(i)->gameObject());
  game.Step();
  ASSERT_EQ(channel->childCount(), GetParam());
  Transform* fishRoot = Area().FishRoot();
  ASSERT_TRUE(RunUntil([&] { return fishRoot->childCount() > 0; }, 30));
  FishProxy* fish = fishRoot->GetChild(0)->gameObject()->GetComponent<FishProxy>();
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->name(), "Fish_1_Normal(Clone)");
  const Transform* arm = Area().SpotView(0).ItemGO()->transform();
  EXPECT_LT(Vector3::Distance(fish->transform()->position(), arm->Find("Robotic_arm/FishPoint")->position()),
            fish->moveSpeed / 60 + 1e-4f);
  const double gold = Wallet().Gold();

  std::vector<Vector3> stops = {arm->Find("Robotic_arm/OutPoint")->position()};
  for (const Transform* point : Area().GetFishMoveRoot()->children()) stops.push_back(point->position());
  std::size_t reached = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (reached < stops.size() &&
            Vector3::Distance(fish->transform()->position(), stops[reached]) < 1e-3f)
          ++reached;
        return !fish->gameObject()->activeSelf();
      },
      20));
  EXPECT_EQ(reached, stops.size());
  EXPECT_EQ(fish->moveFlag, 0);
  EXPECT_EQ(fish->transform()->parent(), ObjectPool::Instance().PoolTrans());
  const Vector3 pool = Area().GetIntoPoolPoint()->position();
  EXPECT_LT(Vector3::Distance(fish->transform()->position(), pool), 1e-3f);
  const GameObject* splash = engine::Scene::Current().Find("Waterdrops(Clone)");
  ASSERT_NE(splash, nullptr);
  EXPECT_LT(Vector3::Distance(splash->transform()->position(), pool), 1e-3f);
  EXPECT_LE(Wallet().Gold() - gold,
            Fishing().GetFishingSpotGain(0) * 8);  // only catches pay, never a landing
}

INSTANTIATE_TEST_SUITE_P(ChannelPoints, FishChannelTest, ::testing::Values(2, 1));

// The first boat waits at the loading point; a box every 3 s rides the conveyor and hops aboard;
// at the 24th box reserved loading stops, at the 24th landed the boat drives out and a fresh boat
// sails in along the way back, and only once it is at the loading point do boxes come again.
TEST_F(FishingActorsTest, TheBoatTakesTwentyFourBoxesLeavesAndTheNextSailsInToBeLoaded) {
  OpenFirstArm();
  GameObject* first = Area().Boat();
  ASSERT_NE(first, nullptr);
  FishingBoatProxy* boat = Area().CurrentBoat();
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(first->transform()->position(), Point("Boat/CreatePoint")->position());
  const Transform* hold = boat->boxRoot.get();
  Transform* conveyor = Area().ConveyorRoot();
  game.ClearMessages();

  // One box on the conveyor: it rides to the conveyor's end, then lands in the hold.
  ASSERT_TRUE(RunUntil([&] { return conveyor->childCount() > 0; }, 3.1));
  FishingBoxProxy* box = conveyor->GetChild(0)->gameObject()->GetComponent<FishingBoxProxy>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(boat->offsetBox, 1);
  const Vector3 end = Point("Boat/FinishBoxPoint")->position();
  const double ride = Vector3::Distance(Point("Boat/CreateBoxPoint")->position(), end) / box->moveSpeed;
  game.RunSeconds(ride - 0.1);
  EXPECT_NEAR(Vector3::Distance(box->transform()->position(), end), 0.1f * box->moveSpeed, 0.02f);
  EXPECT_EQ(hold->childCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return hold->childCount() == 1; }, 0.4));
  EXPECT_EQ(boat->curBox, 1);
  EXPECT_EQ(boat->offsetBox, 0);

  // Twenty-four reserved: loading stops; the last lands and the boat leaves.
  ASSERT_TRUE(RunUntil([&] { return game.CountOf(SendType::EnableCreateFishBox) > 0; }, 80));
  EXPECT_FALSE(ArgAt<bool>(game.MessagesOf(SendType::EnableCreateFishBox).back().args, 0));
  EXPECT_EQ(boat->curBox + boat->offsetBox, boat->maxBox);
  ASSERT_TRUE(RunUntil([&] { return game.CountOf(SendType::BoatDriveOut) > 0; }, 5));
  EXPECT_EQ(hold->childCount(), boat->maxBox);
  EXPECT_TRUE(boat->IsDrivingOut());
  EXPECT_EQ(hold->GetChild(23)->localPosition(), (Vector3{0.2f, 3 * 0.055f, 0.2f}));

  // The next boat comes in by the way back; the full one goes to the pool at the way out.
  GameObject* second = Area().Boat();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(Area().LeavingBoat(), first);
  FishingBoatProxy* next = Area().CurrentBoat();
  const Transform* back = Point("Boat/BackRoot");
  std::size_t passed = 0;
  bool boxWhileSailing = false;
  game.ClearMessages();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (passed < static_cast<std::size_t>(back->childCount()) &&
            Vector3::Distance(second->transform()->position(), back->GetChild(passed)->position()) < 1e-3f)
          ++passed;
        boxWhileSailing = boxWhileSailing || conveyor->childCount() > 0;
        return game.CountOf(SendType::EnableCreateFishBox) > 0;
      },
      30));
  EXPECT_EQ(passed, static_cast<std::size_t>(back->childCount()));
  EXPECT_TRUE(ArgAt<bool>(game.MessagesOf(SendType::EnableCreateFishBox).back().args, 0));
  EXPECT_FALSE(boxWhileSailing);
  EXPECT_LT(Vector3::Distance(second->transform()->position(), Point("Boat/CreatePoint")->position()), 1e-3f);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(boat->curBox, 0);
  EXPECT_EQ(next->curBox, 0);
  ASSERT_TRUE(RunUntil([&] { return next->offsetBox + next->curBox > 0; }, 3.1));
}

// Leaving the world with boxes on the conveyor and in the hold, fish in the channel, a full boat on
// its way out and the next one sailing in returns every one of them to the pool; nothing of the old
// world's loading goes on, and the boat found on coming back starts empty at the loading point.
TEST_F(FishingActorsTest, LeavingTheWorldReturnsEveryFishBoxAndBoatToThePool) {
  OpenFirstArm();
  FishingBoatProxy* boat = Area().CurrentBoat();
  ASSERT_TRUE(RunUntil([&] { return game.CountOf(SendType::BoatDriveOut) > 0; }, 90));
  game.RunSeconds(1);
  ASSERT_TRUE(Area().LeavingBoat() != nullptr && Area().LeavingBoat()->activeSelf());
  FishingBoatProxy* next = Area().CurrentBoat();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, boat);
  // Let the next boat arrive and take a few boxes, then leave with fish and boxes on their way.
  ASSERT_TRUE(RunUntil([&] { return next->curBox >= 2 && Area().ConveyorRoot()->childCount() > 0; }, 30));
  ASSERT_TRUE(RunUntil([&] { return Area().FishRoot()->childCount() > 0; }, 30));
  std::vector<const GameObject*> things = {boat->gameObject(), next->gameObject()};
  for (const Transform* root : {Area().ConveyorRoot(), Area().FishRoot(), next->boxRoot.get()})
    for (const Transform* child : root->children()) things.push_back(child->gameObject());

  Send::SendMsg(SendType::ChangeWorld, {true});
  ASSERT_NE(Worlds().GetWorldType(), WorldType::Normal);
  for (const GameObject* thing : things) {
    SCOPED_TRACE(thing->name());
    EXPECT_FALSE(thing->activeSelf());
    EXPECT_EQ(thing->transform()->parent(), ObjectPool::Instance().PoolTrans());
  }
  EXPECT_EQ(next->curBox + next->offsetBox + next->moveFlag, 0);
  // The world left keeps no view listening to it.
  const FishingInfo& left = *Worlds().GetWorld(1)->fishingInfo;
  for (const auto* list : {&left.createFish, &left.createNewBoat, &left.createBoat})
    EXPECT_TRUE(list->empty());
  game.ClearMessages();
  game.RunSeconds(20);
  EXPECT_EQ(game.CountOf(SendType::EnableCreateFishBox), 0);
  EXPECT_EQ(game.CountOf(SendType::BoatDriveOut), 0);
  for (const GameObject* thing : things) EXPECT_FALSE(thing->activeSelf());

  Send::SendMsg(SendType::ChangeWorld, {false});
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Normal);
  FishingBoatProxy* again = Area().CurrentBoat();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->transform()->position(), Point("Boat/CreatePoint")->position());
  EXPECT_EQ(again->curBox + again->offsetBox, 0);
  EXPECT_EQ(again->boxRoot->childCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return again->curBox > 0; }, 10));
}

// A reset of the worlds mid-cycle takes every fish, box and boat away; the closed area makes none.
TEST_F(FishingActorsTest, AResetOfTheWorldsMidCycleTakesEveryActorAway) {
  OpenFirstArm();
  FishingBoatProxy* boat = Area().CurrentBoat();
  ASSERT_TRUE(RunUntil([&] { return boat->curBox >= 1 && Area().ConveyorRoot()->childCount() > 0; }, 30));
  ASSERT_TRUE(RunUntil([&] { return Area().FishRoot()->childCount() > 0; }, 30));
  std::vector<const GameObject*> things = {boat->gameObject()};
  for (const Transform* root : {Area().ConveyorRoot(), Area().FishRoot(), boat->boxRoot.get()})
    for (const Transform* child : root->children()) things.push_back(child->gameObject());
  Send::SendMsg(SendType::ResetWorld);
  game.ClearMessages();
  game.RunSeconds(20);
  for (const GameObject* thing : things) {
    SCOPED_TRACE(thing->name());
    EXPECT_FALSE(thing->activeSelf());
  }
  EXPECT_EQ(Area().Boat(), nullptr);
  EXPECT_EQ(Area().FishRoot()->childCount(), 0);
  EXPECT_EQ(Area().ConveyorRoot()->childCount(), 0);
  EXPECT_EQ(game.CountOf(SendType::EnableCreateFishBox), 0);
  EXPECT_EQ(game.CountOf(SendType::BoatDriveOut), 0);
}

// A scene point the fishing area lacks: the actor that needs it says so once and goes back to the
// pool; the game goes on.
TEST_F(FishingActorsTest, AFishWithoutItsChannelSaysSoOnceAndGoesBackToThePool) {
  ExpectLostOnce("Spot/FishMoveRoot", "FishProxy", [this]() -> const GameObject* {
    if (!RunUntil([] { return Area().FishRoot()->childCount() > 0; }, 30)) return nullptr;
    return Area().FishRoot()->GetChild(0)->gameObject();
  });
}

TEST_F(FishingActorsTest, AFullBoatWithoutItsWayOutSaysSoOnceAndGoesBackToThePool) {
  ExpectLostOnce("Boat/OutPoint", "FishingBoatProxy",
                 [] { return static_cast<const GameObject*>(Area().Boat()); });
}

}  // namespace
}  // namespace rw
