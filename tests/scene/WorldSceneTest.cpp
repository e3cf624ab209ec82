/*
 * Checks the scene as a whole: booting binds the views to the current world's template, and
 * messages then rebuild, clear or refresh them. ChangeWorld and RefreshWorld rebind within the
 * call itself, so many checks follow a message without a step, whereas ChangeFinish waits for the
 * end of the frame. The views persist across worlds while their objects move to and from the pool,
 * so the tests hold on to pointers and compare them afterwards. Stored state has to be written
 * before the restart that reads it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefWorld.h"
#include "meta/GuideMgr.h"
#include "scene/SceneTestSupport.h"
#include "types/WorldType.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using test::At;
using test::CurFloor;
using test::FloorView;
using test::GameHarness;
using test::InPool;
using test::RestartIn;
using test::SaveOpenFloors;
using test::Scene;
using test::Shown;

// Runs a step of its own in the middle of a frame: once in Update, and records in LateUpdate.
class FrameProbe : public engine::Behaviour {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  // The callback is taken out of its slot before it runs, so it runs once, even though Update
  // comes round each frame.
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
  }
};

TEST(WorldSceneTest, BootingBuildsTheCurrentWorldFromItsTemplateWithEveryViewBound) {
  GameHarness game;
  EXPECT_EQ(test::ErrorCount(game.log()), 0);
  WorldView& scene = Scene();
  GameObject* world = scene.ItemGO();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->name(), "Riverbend(Clone)");
  EXPECT_TRUE(world->activeInHierarchy());
  // A world in use also hangs under the pool root, so the parent alone does not tell whether an
  // object is idle; InPool checks the active flag too.
  EXPECT_EQ(world->transform()->parent(), ObjectPool::Instance().PoolTrans());
  EXPECT_EQ(scene.Info(), WorldMgr::Instance().curWorld);
  EXPECT_EQ(scene.GetPeopleGO(), At(world, "People")->gameObject());
  EXPECT_EQ(scene.GetCarGO(), At(world, "Car")->gameObject());
  EXPECT_EQ(scene.GetCameraArea(), At(world, "CameraArea"));
  // The door belongs to the Fantasy world and the leave points to the lock worlds, so a Normal
  // world answers null for both.
  EXPECT_EQ(scene.GetDoor(), nullptr);
  EXPECT_EQ(scene.GetOverPoint(0), nullptr);

  // The dam: the offered floor 0 stands at its point; the locked floors have no object.
  EXPECT_EQ(scene.Dam().ItemGO(), At(world, "Dam")->gameObject());
  GameObject* floor = FloorView(0).ItemGO();
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->name(), "Dam_Normal(Clone)");
  EXPECT_EQ(floor->transform()->parent(), At(world, "Dam/DamRoot"));
  test::ExpectNear(floor->transform()->position(), At(world, "Dam/PointRoot")->GetChild(0)->position());
  for (int i = 1; i < 5; ++i) EXPECT_EQ(FloorView(i).ItemGO(), nullptr) << i;
  EXPECT_EQ(FloorView(0).Panel().itemGO(), At(floor, "UI")->gameObject());
  // A Normal world's floor carries its five prestige models beside its own.
  EXPECT_EQ(At(floor, "ModelRoot")->childCount(), 6);

  // The scene queries answer from the bound children.
  test::ExpectNear(WorldViewMgr::Instance().GetDamCameraPosByIndex(3),
                   At(world, "Dam/CameraPointRoot")->GetChild(3)->position());
  EXPECT_EQ(WorldViewMgr::Instance().GetDamResourceRoot(0), At(floor, "ResourceRoot"));
  // Locked floor 4 has a view but no info bound to it, and such a view reports index -1.
  EXPECT_EQ(WorldViewMgr::Instance().GetDamItemView(4)->GetIndex(), -1);
  EXPECT_EQ(FloorView(0).GetIndex(), 0);
  EXPECT_EQ(scene.Dam().GetFirstUnlockBtn(), At(floor, "UI/DamUnlockUI/btnUpgrade"));
  EXPECT_EQ(scene.Dam().GetDetailBtn(), At(floor, "UI/DamUpUI/btnUpgrade"));

  // The main tutorial points at the first floor's unlock button, then at its detail button, and
  // at nothing in the scene afterwards.
  struct Step {
    GuideType type;
    Transform* point;
  };
  for (const Step& step : {Step{GuideType::StartGuide, At(floor, "UI/DamUnlockUI/btnUpgrade")},
                           Step{GuideType::ClickDamTip, At(floor, "UI/DamUpUI/btnUpgrade")},
                           Step{GuideType::FinishGuide, nullptr}}) {
    // Sets the guide's stage directly instead of playing through it; GetGuidePoint works the
    // answer out from the stage at the moment of the call.
    GuideMgr::Instance().m_curGuideType = step.type;
    EXPECT_EQ(WorldViewMgr::Instance().GetGuidePoint(), step.point) << EnumName(step.type);
  }
}

TEST(WorldSceneTest, ANewlyOfferedFloorGetsItsObjectAtOnce) {
  GameHarness game;
  CurFloor(0).TryUnlock();
  // No step lies between the purchase and this check: unlocking floor 0 offers floor 1 and creates
  // its object in the same call.
  GameObject* next = FloorView(1).ItemGO();
  ASSERT_NE(next, nullptr);
  test::ExpectNear(next->transform()->position(),
                   At(Scene().ItemGO(), "Dam/PointRoot")->GetChild(1)->position());
  EXPECT_EQ(FloorView(1).Info(), &CurFloor(1));
  EXPECT_EQ(FloorView(2).ItemGO(), nullptr);
}

TEST(WorldSceneTest, ChangingWorldRebindsInTheSameCallAndAnnouncesTheSceneAtTheEndOfThatFrame) {
  GameHarness game;
  CurFloor(0).TryUnlock();
  // The addresses of the views and objects are kept to show later that views are rebound, not
  // replaced, and that objects return from the pool.
  WorldView* scene = &Scene();
  DamView* dam = &scene->Dam();
  DamItemView* floorView = &FloorView(0);
  GameObject* riverbend = scene->ItemGO();
  GameObject* floor0 = FloorView(0).ItemGO();
  GameObject* floor1 = FloorView(1).ItemGO();

  bool reboundInTheCall = false;
  // Starts at -1 so that a probe that never ran cannot be mistaken for a count of 0.
  int finishedBeforeTheLateStep = -1;
  auto* probe = GameObject::Create("Probe")->AddComponent<FrameProbe>();
  // The change happens in the middle of the frame's Update. Everything is compared inside the
  // callback, so a rebind put off to a later phase would be caught.
  probe->onUpdate = [&] {
    game.ClearMessages();
    Send::SendMsg(SendType::ChangeWorld, {true});
    reboundInTheCall = Scene().Info() == WorldMgr::Instance().curWorld && Scene().ItemGO() != riverbend &&
                       InPool(riverbend) && InPool(floor0) && InPool(floor1);
  };
  // Samples the count in LateUpdate of the same frame: 0 here and 1 after the step places the
  // announcement after this point.
  probe->onLateUpdate = [&] { finishedBeforeTheLateStep = game.CountOf(SendType::ChangeFinish); };
  game.Step();
  EXPECT_TRUE(reboundInTheCall);
  EXPECT_EQ(finishedBeforeTheLateStep, 0);
  EXPECT_EQ(game.Sequence({SendType::RefreshWorld, SendType::ChangeFinish}),
            (std::vector<SendType>{SendType::RefreshWorld, SendType::ChangeFinish}));
  // Three more frames show that the announcement is not repeated.
  game.Step(3);
  EXPECT_EQ(game.CountOf(SendType::ChangeFinish), 1);

  // A lock world: the dam view stays unbound, the lock lanes' leave points are bound instead.
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), 2);
  EXPECT_EQ(Scene().ItemGO()->name(), "Lockhaven(Clone)");
  EXPECT_EQ(Scene().Dam().ItemGO(), nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FloorView(i).ItemGO(), nullptr) << i;
  EXPECT_EQ(Scene().GetCarGO(), nullptr);
  EXPECT_EQ(Scene().GetOverPoint(4), At(Scene().ItemGO(), "OverRoot")->GetChild(4));
  // There are five leave points, 0 to 4; an index past the end yields null.
  EXPECT_EQ(Scene().GetOverPoint(5), nullptr);

  // Back again: the same views, the same pooled world and floor objects.
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_EQ(&Scene(), scene);
  EXPECT_EQ(&Scene().Dam(), dam);
  EXPECT_EQ(&FloorView(0), floorView);
  EXPECT_EQ(Scene().ItemGO(), riverbend);
  EXPECT_TRUE(riverbend->activeSelf());
  // The pool promises no order, so the two floor objects may come back swapped; only the pair as a
  // whole has to match.
  const std::vector<GameObject*> floors{FloorView(0).ItemGO(), FloorView(1).ItemGO()};
  EXPECT_TRUE((floors == std::vector<GameObject*>{floor0, floor1} ||
               floors == std::vector<GameObject*>{floor1, floor0}));
  EXPECT_EQ(test::ErrorCount(game.log()), 0);
}

TEST(WorldSceneTest, EveryWorldOfTheRoundStandsFromItsOwnTemplates) {
  GameHarness game;
  // Two open floors make the third an offered one, so floors 0 to 2 each have an object, which is
  // the range of the inner loop.
  for (int world = 1; world <= 7; ++world) SaveOpenFloors(world, 2, 25, 1);
  RestartIn(game, 7);
  // Six steps back lead from world 7 to world 1, all in one frame. The loop below walks forwards
  // again, so worlds 1 to 6 are then built a second time, after their objects have been through
  // the pool.
  for (int step = 0; step < 6; ++step) Send::SendMsg(SendType::ChangeWorld, {false});
  for (int world = 1; world <= 7; ++world) {
    ASSERT_EQ(WorldMgr::Instance().CurWorldID(), world);
    const WorldInfo& info = *WorldMgr::Instance().curWorld;
    EXPECT_EQ(Scene().ItemGO()->name(), info.refWorld->Name + "(Clone)");
    const bool lanes = info.GetWorldType() == WorldType::Ladder;
    for (int i = 0; i < 3; ++i) {
      GameObject* floor = FloorView(i).ItemGO();
      // A lock world has no dam floors, so its floor views must be unbound even though floors were
      // saved for it.
      if (lanes) {
        EXPECT_EQ(floor, nullptr);
        continue;
      }
      ASSERT_NE(floor, nullptr) << world << " floor " << i;
      EXPECT_EQ(floor->name(), DamView::FloorTemplate(info.GetWorldType()) + "(Clone)");
    }
    // Stops at the last world, so the walk does not ask for one beyond it.
    if (world < 7) Send::SendMsg(SendType::ChangeWorld, {true});
  }
  EXPECT_EQ(test::ErrorCount(game.log()), 0);
}

// The tree slots of the scenery fill from the pool with the trees of the world's kind when the scene
// is built and give them back when it is cleared.
TEST(WorldSceneTest, TheSceneryAsksForTheTreesOfItsWorldKindAndGivesThemBackWhenLeft) {
  GameHarness game;
  // Reads the tree messages in order and then clears the record, so each call reports only what
  // was sent since the one before.
  auto trees = [&game] {
    std::vector<std::string> asked;
    for (const auto& message : game.messages()) {
      if (message.type == SendType::RecycleTree) asked.push_back("give back");
      if (message.type == SendType::LoadTree) asked.push_back(EnumName(ArgAt<WorldType>(message.args, 0)));
    }
    game.ClearMessages();
    return asked;
  };
  EXPECT_EQ(trees(), std::vector<std::string>{"Normal"});
  RestartIn(game, 3);
  EXPECT_EQ(trees(), std::vector<std::string>{"Glacier"});
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_EQ(trees(), (std::vector<std::string>{"give back"}));  // the lock world has no tree slots
  Send::SendMsg(SendType::ChangeWorld, {false});
  // Leaving the lock world still sends the give back, although it asked for no trees; clearing a
  // scene does not depend on what was loaded.
  EXPECT_EQ(trees(), (std::vector<std::string>{"give back", "Normal"}));
}

TEST(WorldSceneTest, TwoRebuildsInOneFrameAnnounceTheSceneOnce) {
  GameHarness game;
  game.ClearMessages();
  Send::SendMsg(SendType::RefreshWorld);
  Send::SendMsg(SendType::RefreshWorld);
  game.Step();
  // Each rebuild asks for an announcement, but the requests of one frame are merged into a single
  // message.
  EXPECT_EQ(game.CountOf(SendType::ChangeFinish), 1);
}

TEST(WorldSceneTest, LeavingAWorldReturnsEveryPooledObjectOfItsScene) {
  GameHarness game;
  SaveOpenFloors(1, 3, 12, 1);
  game.Restart();
  CurrencyMgr::Instance().AddCoin(1e12);
  std::vector<GameObject*> pooled;
  for (int i = 0; i < 3; ++i) {
    DamItemView& view = FloorView(i);
    // Puts bills on the floor's money pile, so that there are pooled objects under "Dollar" to be
    // returned.
    view.AddMoney();
    pooled.push_back(view.ItemGO());
    for (Transform* bill : test::Children(At(view.ItemGO(), "Dollar"))) pooled.push_back(bill->gameObject());
    Transform* models = At(view.ItemGO(), "ModelRoot");
    ASSERT_EQ(models->childCount(), 6);
    // Starts at 1 because child 0 is the floor's own model, which stays part of the floor object;
    // children 1 to 5 are the pooled prestige models.
    for (int m = 1; m < 6; ++m) pooled.push_back(models->GetChild(m)->gameObject());
  }
  // A piece delivered to floor 0 and a pile of floor 1 being collected.
  GameObject* piece = ObjectPool::Instance().Get("Item", "Dollar", FloorView(0).GetDamPoint(), true);
  pooled.push_back(piece);
  CurFloor(1).CollectOffsetGold();
  // Confirms that the collection is under way, so the world is left while objects are still in
  // flight.
  ASSERT_EQ(At(FloorView(1).ItemGO(), "Collect")->childCount(), 3);
  GameObject* world = Scene().ItemGO();
  pooled.push_back(world);

  Send::SendMsg(SendType::ChangeWorld, {true});
  // Checked without a step, since the objects have to be back before ChangeWorld returns.
  for (GameObject* go : pooled) EXPECT_TRUE(InPool(go)) << go->name();
  // Floor 0 shows prestige model 1 again, over its own model, when the world is entered again.
  Send::SendMsg(SendType::ChangeWorld, {false});
  for (int i = 0; i < 3; ++i) {
    GameObject* floor = FloorView(i).ItemGO();
    // Exactly six again: prestige models left on the floor by the first visit would add to the
    // count here.
    EXPECT_EQ(At(floor, "ModelRoot")->childCount(), 6);
    EXPECT_EQ(At(floor, "Dollar")->childCount(), 0);
    EXPECT_EQ(At(floor, "Collect")->childCount(), 0);
    EXPECT_EQ(At(floor, "ResourceRoot")->childCount(), 0);
    EXPECT_TRUE(Shown(At(floor, "ModelRoot")->GetChild(1)));
    EXPECT_FALSE(Shown(At(floor, "ModelRoot")->GetChild(0)));
  }
}

TEST(WorldSceneTest, ClearingAViewThatIsNotBoundDoesNothing) {
  GameHarness game;
  // Installed after the harness has booted, so it captures only what the calls on these unbound
  // views log.
  engine::CapturingLogSink log;
  DamItemView floorView;
  floorView.Clear();
  DamView dam;
  dam.Clear();
  dam.RefreshGoldUI();
  dam.RefreshSnow();
  dam.CloseDetail(2);
  WorldView scene;
  scene.Clear();
  // A second Clear in a row must do nothing as well.
  scene.Clear();
  scene.EnableUnlockForkUI(false);
  EXPECT_EQ(test::ErrorCount(log), 0);
  // An unbound floor view asked to redraw its prices says so.
  floorView.RefreshGoldUI();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Dam info is null!"));
}

TEST(WorldSceneTest, TheFantasyFactoryDoorShutsOnEveryBindAndTurnsWithTheForkliftOffer) {
  GameHarness game;
  RestartIn(game, 4);
  Transform* door = Scene().GetDoor();
  ASSERT_EQ(door, At(Scene().ItemGO(), "BG/Battery factory_w5/Door"));
  test::ExpectNear(door->localEulerAngles(), Vector3::zero());
  Send::SendMsg(SendType::EnableUnlockForkUI, {false});
  // The turn takes at most 0.25 s: after 0.1 s the door is strictly between shut and 125 degrees,
  // and after another 0.15 s it has arrived and its tween is gone.
  game.RunSeconds(0.1);
  EXPECT_GT(door->localEulerAngles().y, 1);
  EXPECT_LT(door->localEulerAngles().y, 124);
  game.RunSeconds(0.15);
  EXPECT_NEAR(door->localEulerAngles().y, 125, 1e-2);
  EXPECT_FALSE(engine::Tweens::IsTweening(door));

  // Left open, it is shut again when the world is bound again.
  Send::SendMsg(SendType::ChangeWorld, {false});
  // World 3 has no door, so the message sent next finds nothing to turn and must pass without
  // effect.
  EXPECT_EQ(Scene().GetDoor(), nullptr);
  Send::SendMsg(SendType::EnableUnlockForkUI, {true});
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(Scene().GetDoor(), door);
  // No time has run since the bind, so the door is set shut at once rather than turned there; the
  // offer sent in world 3 did not reach it.
  test::ExpectNear(door->localEulerAngles(), Vector3::zero());
}

TEST(WorldSceneTest, SnowCoversTheOpenFloorsOfAFrozenWorld) {
  GameHarness game;
  // Floors 0 and 1 are open and floor 2 is only offered. An offered floor carries no snow, hence
  // two caps out of five at first.
  SaveOpenFloors(3, 2, 3);
  RestartIn(game, 3);
  Transform* snow = At(Scene().ItemGO(), "Dam/SnowRoot");
  auto shown = [&] {
    std::vector<bool> flags;
    for (Transform* cap : test::Children(snow)) flags.push_back(Shown(cap));
    return flags;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false}));
  CurrencyMgr::Instance().AddCoin(1e15);
  CurFloor(2).TryUnlock();
  CurFloor(2).SetToCountFinish();
  CurFloor(2).Unlock();
  // The third cap appears with the unlock itself, without a step or a rebuild.
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false}));
}

TEST(WorldSceneTest, TheWorldResetReleasesTheSceneUntilItIsRebuiltOverTheNewWorlds) {
  GameHarness game;
  SaveOpenFloors(1, 2, 7);
  game.Restart();
  // Three objects for two open floors, because the offered floor 2 has one as well.
  std::vector<GameObject*> floors{FloorView(0).ItemGO(), FloorView(1).ItemGO(), FloorView(2).ItemGO()};
  // The reset replaces the floor infos, so the scene must let go of the old ones first. Until
  // RefreshWorld binds the new ones, the views hold nothing.
  WorldMgr::Instance().ResetAllInfo();
  EXPECT_EQ(Scene().ItemGO(), nullptr);
  for (GameObject* floor : floors) EXPECT_TRUE(InPool(floor));
  // Messages of the meantime find nothing bound.
  Send::SendMsg(SendType::GoldChange);
  Send::SendMsg(SendType::CloseDetail, {0});
  Send::SendMsg(SendType::BuildUpgrade, {0});
  Send::SendMsg(SendType::RefreshWorld);
  EXPECT_EQ(Scene().Info(), WorldMgr::Instance().curWorld);
  EXPECT_EQ(FloorView(0).Info(), &CurFloor(0));
  // The reset wiped the saved progress: floor 1 was open before and is not even offered now.
  EXPECT_EQ(FloorView(1).ItemGO(), nullptr);
  // The new floor models reach the views.
  CurrencyMgr::Instance().AddCoin(1000);
  // Shows that the views listen to the new infos: the purchase has to bring up floor 0's money and
  // create floor 1's object without another rebuild.
  CurFloor(0).TryUnlock();
  ASSERT_EQ(CurFloor(0).State(), UnlockState::Unlock);
  EXPECT_TRUE(Shown(At(FloorView(0).ItemGO(), "Money")));
  EXPECT_NE(FloorView(1).ItemGO(), nullptr);
}

}  // namespace
}  // namespace rw
