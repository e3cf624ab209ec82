// The factory's scene in the booted game: the building and its construction site, the pipes of the
// running generators, batteries (bread in Fantasy worlds) down the line and onto the stack, the
// camera's look at a factory that became purchasable and at the trucks' loading spots, and what a
// world change leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "facilities/factory/FactoryInfo.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "scene/SceneTestSupport.h"
#include "world/DynamoInfo.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraMgr.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using test::At;
using test::CurFloor;
using test::GameHarness;
using test::InPool;
using test::RestartIn;
using test::SaveOpenFloors;
using test::Scene;
using test::Shown;

// Scene() dereferences the view that WorldViewMgr holds, so a GameHarness must be alive and booted
// before this is called.
FactoryView& View() { return Scene().Factory(); }
// Looks up curWorld on each call, so after a world change it answers for another factory. A test
// that needs the old one takes a reference before leaving.
FactoryInfo& CurFactory() { return *WorldMgr::Instance().curWorld->factoryInfo; }
// At() only records a failure for an unknown path and still returns null, so callers that
// dereference the result at once rely on the path existing in the world's template.
Transform* Plant(const std::string& path) { return At(Scene().ItemGO(), "Power plant/" + path); }

// Writes to the store only; the running game shows it after RestartIn. Floors 0 to floors - 1
// become open at the same level and the next one is offered, so 3 floors leave floor 3 waiting.
void SaveFactory(int world, int floors, int level, const char* state) {
  SaveOpenFloors(world, floors, level);
  LocalSave::SetString(engine::Format("Factory_{0}_STATE", world), state);
}

// Marks generators 0 to count - 1 as bought, also only in the store: a count of 3 writes indices
// 0, 1 and 2.
void SaveGenerators(int world, int count) {
  for (int i = 0; i < count; ++i)
    LocalSave::SetString(engine::Format("Dynamo_{0}_{1}_UNLOCK_STATE", world, i), "Unlock");
}

// Keeps the child order, so comparing the result with a one-element list checks the number of
// children as well as the name.
std::vector<std::string> Names(const Transform* root) {
  std::vector<std::string> names;
  for (const Transform* child : root->children()) names.push_back(child->name());
  return names;
}

TEST(FactorySceneTest, TheSiteStandsUntilTheFactoryIsBoughtAndItsPipesFollowTheGenerators) {
  GameHarness game;
  EXPECT_EQ(View().ItemGO(), At(Scene().ItemGO(), "Power plant")->gameObject());
  EXPECT_TRUE(Shown(Plant("Not built")));
  EXPECT_FALSE(Shown(Plant("Factory")));

  // The third floor offers the factory: the camera is asked to look at it.
  CurFloor(0).TryUnlock();
  CurFloor(1).Unlock();
  // Drops the messages of the first two floors, so that the single focus request counted below can
  // only come from floor 2.
  game.ClearMessages();
  CurFloor(2).Unlock();
  const auto focus = game.MessagesOf(SendType::CameraFocusArea);
  // Must be an ASSERT, because the next lines index focus[0].
  ASSERT_EQ(focus.size(), 1u);
  test::ExpectNear(ArgAt<Vector3>(focus[0].args, 0), Plant("CameraPoint")->position());
  EXPECT_FALSE(ArgAt<bool>(focus[0].args, 1));
  EXPECT_TRUE(ArgAt<bool>(focus[0].args, 2));
  // An offer alone must not swap the models; the site gives way only at the purchase below.
  EXPECT_TRUE(Shown(Plant("Not built")));

  // Generator 0 is bought before the factory and generator 1 after it. The first checks that
  // opening the factory picks up generators already running, the second that a later purchase
  // refreshes the pipes of an open factory.
  DynamoItemInfo& generator = *WorldMgr::Instance().curWorld->dynamoInfo->infoList[0];
  CurrencyMgr::Instance().SetGold(generator.GetUnlockCost());
  generator.TryUnlock();
  CurrencyMgr::Instance().SetGold(CurFactory().GetUnlockCost());
  game.ClearMessages();
  CurFactory().Unlock();
  EXPECT_TRUE(Shown(Plant("Factory")));
  EXPECT_FALSE(Shown(Plant("Not built")));
  EXPECT_EQ(game.CountOf(SendType::UnlockFactory), 1);
  Transform* pipes = Plant("Factory/Pipe");
  // The template holds one pipe for each possible generator, and pipes are switched on and off
  // rather than created, so the pointer taken here stays good for the later checks.
  ASSERT_EQ(pipes->childCount(), DynamoInfo::MAX_DYNAMO);
  EXPECT_TRUE(Shown(pipes->GetChild(0)));
  EXPECT_FALSE(Shown(pipes->GetChild(1)));

  CurFloor(3).Unlock();
  DynamoItemInfo& second = *WorldMgr::Instance().curWorld->dynamoInfo->infoList[1];
  CurrencyMgr::Instance().SetGold(second.GetUnlockCost());
  second.TryUnlock();
  EXPECT_TRUE(Shown(pipes->GetChild(1)));
  // Floor 3 is open by now, yet pipe 2 stays hidden, since a pipe follows a bought generator and
  // not an opened floor.
  EXPECT_FALSE(Shown(pipes->GetChild(2)));
}

TEST(FactorySceneTest, ABatteryIsFilledAtThePressAndFliesOntoTheNextSlotOfTheStack) {
  GameHarness game;
  SaveFactory(1, 3, 1, "Unlock");
  SaveGenerators(1, 3);
  RestartIn(game, 1);
  Transform* pipes = Plant("Factory/Pipe");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(pipes->GetChild(i))) << i;
  Transform* line = View().LineBatteryRoot();
  Transform* stack = View().BatteryRoot();
  ASSERT_EQ(line, Plant("Factory/LineBattery"));
  ASSERT_EQ(stack, Plant("Factory/Battery"));
  EXPECT_EQ(WorldViewMgr::Instance().GetTakeBattery(), nullptr);

  while (CurFactory().offsetBatteryCount == 0) game.Step();
  // The loop above stops right after the step in which the count leaves 0, so the new battery has
  // not moved yet and can be compared with CreatePoint to within 1e-4.
  ASSERT_EQ(Names(line), std::vector<std::string>{"Battery_null_Normal(Clone)"});
  Transform* empty = line->GetChild(0);
  test::ExpectNear(empty->position(), Plant("Factory/CreatePoint")->position());
  EXPECT_FLOAT_EQ(empty->localScale().x, FactoryView::BATTERY_SCALE);

  // At its speed of a unit a second it reaches the press, where a full battery takes its place.
  const float toPress =
      Vector3::Distance(Plant("Factory/CreatePoint")->position(), Plant("Factory/MidPoint")->position());
  // The extra 0.05 s carries the run past the frame of the swap. At one unit a second the full
  // battery can have moved on by about 0.05 by then, which is the tolerance allowed against
  // FullPoint: a stretch of 2 units would run for 2.05 s.
  game.RunSeconds(toPress + 0.05f);
  ASSERT_EQ(Names(line), std::vector<std::string>{"Battery_Normal(Clone)"});
  // The empty battery is pooled and not destroyed, which is why the pointer may still be used
  // here.
  EXPECT_TRUE(InPool(empty->gameObject()));
  Transform* full = line->GetChild(0);
  EXPECT_NEAR(Vector3::Distance(full->position(), Plant("Factory/FullPoint")->position()), 0, 0.05f);

  game.ClearMessages();
  while (stack->childCount() == 0) game.Step();
  // The battery is counted as flying before it is counted on the stack, and each happens once for
  // the first battery.
  EXPECT_EQ(game.Sequence({SendType::AddFlyingCount, SendType::AddFactoyCurBatteryCount}),
            (std::vector<SendType>{SendType::AddFlyingCount, SendType::AddFactoyCurBatteryCount}));
  // The object that left the press is itself moved under the stack; no second copy is made for the
  // landing.
  EXPECT_EQ(stack->GetChild(0), full);
  EXPECT_EQ(CurFactory().curBatteryCount, 1);
  test::ExpectNear(full->localPosition(), CurFactory().GetPos(0));
  EXPECT_EQ(WorldViewMgr::Instance().GetTakeBattery(), full);

  // The following ones fill the row slot by slot.
  while (stack->childCount() < 3) game.Step();
  for (int i = 0; i < 3; ++i) test::ExpectNear(stack->GetChild(i)->localPosition(), CurFactory().GetPos(i));
  // The battery to take is the last one stacked: child 0 while there was one, child 2 now that
  // there are three.
  EXPECT_EQ(WorldViewMgr::Instance().GetTakeBattery(), stack->GetChild(2));
}

TEST(FactorySceneTest, AFantasyFactoryBakesBreadStraightOntoTheLine) {
  GameHarness game;
  SaveFactory(4, 3, 1, "Unlock");
  RestartIn(game, 4);
  Transform* line = View().LineBatteryRoot();
  Transform* stack = View().BatteryRoot();
  EXPECT_FALSE(Shown(Plant("Not built")));
  while (CurFactory().offsetBatteryCount == 0) game.Step();
  // The first object on the line is already the finished product, with no empty stage before it,
  // so it starts at FullPoint where a battery would start at CreatePoint.
  ASSERT_EQ(Names(line), std::vector<std::string>{"Bread(Clone)"});
  Transform* bread = line->GetChild(0);
  test::ExpectNear(bread->position(), Plant("Factory/FullPoint")->position());
  test::ExpectNear(bread->eulerAngles(), {0, 90, 0});
  EXPECT_FLOAT_EQ(bread->localScale().x, 1);
  while (stack->childCount() == 0) game.Step();
  EXPECT_EQ(stack->GetChild(0), bread);
  // The quarter turn must survive the move to the stack; here it is measured relative to the stack
  // root, above in world space.
  test::ExpectNear(bread->localEulerAngles(), {0, 90, 0});
  // Nothing passed the press.
  for (const Transform* t : ObjectPool::Instance().PoolTrans()->children())
    EXPECT_EQ(t->name().rfind("Battery_null_", 0), std::string::npos) << t->name();
}

TEST(FactorySceneTest, LeavingTheWorldReturnsEveryBatteryAndUnsubscribesTheView) {
  GameHarness game;
  SaveFactory(1, 5, 25, "Unlock");
  RestartIn(game, 1);
  game.RunSeconds(8);
  Transform* line = View().LineBatteryRoot();
  Transform* stack = View().BatteryRoot();
  // Both roots need something on them, or the pool check further down would loop over too little
  // and pass without proving anything.
  ASSERT_GT(line->childCount(), 0);
  ASSERT_GT(stack->childCount(), 0);
  // Collected before the change, because clearing the view empties both roots.
  std::vector<GameObject*> batteries;
  for (Transform* root : {line, stack})
    for (Transform* t : root->children()) batteries.push_back(t->gameObject());
  FactoryInfo& factory = CurFactory();

  // The argument true moves on to the next world and false goes back to the previous one. World 2
  // is a lock world, so the factory view stays unbound there.
  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  EXPECT_EQ(View().Info(), nullptr);
  EXPECT_EQ(line->childCount(), 0);
  EXPECT_EQ(stack->childCount(), 0);
  for (GameObject* battery : batteries) EXPECT_TRUE(InPool(battery)) << battery->name();
  // The factory's info outlives its view, as the return to the same address below shows. A handler
  // left in these lists would call into a view that is bound to nothing or to another world.
  for (const CallbackList<>* callbacks : {&factory.unlockAction, &factory.toWaitAction, &factory.refreshPipe,
                                          &factory.createBattery, &factory.refreshBattery}) {
    EXPECT_TRUE(callbacks->empty());
  }
  EXPECT_EQ(WorldViewMgr::Instance().GetTakeBattery(), nullptr);
  // Nothing of the old line reaches the world shown now, however long it runs.
  game.ClearMessages();
  game.RunSeconds(5);
  EXPECT_EQ(game.CountOf(SendType::AddFactoyCurBatteryCount), 0);

  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  EXPECT_EQ(View().Info(), &factory);
  // The count restarts at 0 together with the emptied stack; if it kept its old value, new
  // batteries would be given slots above a gap.
  EXPECT_EQ(factory.curBatteryCount, 0);
  EXPECT_EQ(stack->childCount(), 0);
  game.RunSeconds(8);
  EXPECT_EQ(stack->childCount(), factory.curBatteryCount);
  EXPECT_GT(factory.curBatteryCount, 0);
}

// Once the factory is open the camera reports every half second whether the trucks' loading spots
// are on screen.
TEST(FactorySceneTest, TheCameraReportsWhetherTheTrucksLoadingSpotsAreInView) {
  GameHarness game;
  // The factory is offered but not bought, which is the state in which no report may be sent.
  SaveFactory(1, 3, 1, "WaitUnlock");
  RestartIn(game, 1);
  CameraMgr& cameras = CameraMgr::Instance();
  Transform* camera = cameras.m_camera->transform();
  // With the controller's update off, the camera stays where the test puts it.
  cameras.cameraCtrl->OpenCameraUpdate = false;
  camera->SetPosition(Plant("CameraPoint")->position());
  game.ClearMessages();
  // One second spans two report intervals, so a count of 0 means that reporting is off and not
  // merely late.
  game.RunSeconds(1);
  EXPECT_EQ(game.CountOf(SendType::ChangeFactoryFocus), 0);

  CurrencyMgr::Instance().SetGold(CurFactory().GetUnlockCost());
  CurFactory().Unlock();
  // 0.6 s holds exactly one half-second report. The messages are not cleared afterwards, so the
  // next 0.6 s bring the total to 1.2 s and two reports, and index 1 is the fresh one.
  game.RunSeconds(0.6);
  auto reports = game.MessagesOf(SendType::ChangeFactoryFocus);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(ArgAt<bool>(reports[0].args, 0));
  EXPECT_TRUE(cameras.focusFactory());

  // Thirty units to the side of floor 0's camera point puts the loading spots off screen.
  camera->SetPosition(WorldViewMgr::Instance().GetDamCameraPosByIndex(0) + Vector3{-30, 0, 0});
  game.RunSeconds(0.6);
  reports = game.MessagesOf(SendType::ChangeFactoryFocus);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FALSE(ArgAt<bool>(reports[1].args, 0));
}

}  // namespace
}  // namespace rw
