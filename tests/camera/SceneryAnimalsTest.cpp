/*
 * Binds a scenery view to a hand-built object tree inside a booted game and follows the dolphin
 * and the monster from locked to offered to unlocked. Opening floors changes the state in the
 * world's EnvInfo, the refresh action passes that on to the view, and a click on an offer goes the
 * other way, into the model and the save. Other tests read the props, the walking points and the
 * clean-up. A test that restarts the game unbinds the view first and binds a new one afterwards,
 * since both the tree and the world info are replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "game/FirstScene.h"
#include "harness/GameHarness.h"
#include "world/EnvInfo.h"
#include "world/EnvView.h"
#include "world/WorldMgr.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw::test {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The booted game with a scenery view bound, as the world scene binds it, to an "Env" object laid
// out like the world templates' one.
class SceneryAnimalsTest : public ::testing::Test {
 protected:
  void SetUp() override { Bind(); }
  void TearDown() override { Unbind(); }

  // Looked up on every call, so the helpers follow a restart or a world change. Env() needs a
  // world with scenery, because envInfo is null in a lock world.
  static WorldInfo& World() { return *WorldMgr::Instance().curWorld; }
  static EnvInfo& Env() { return *World().envInfo; }

  void Bind() {
    // The booted scene's own scenery view lets go of the world, so only this one answers it.
    WorldViewMgr::Instance().View()->Env().Clear();
    env = GameObject::Create("Env");
    env->transform()->SetPosition({0, 2, 16});
    GameObject* points = GameObject::Create("PointRoot", env->transform());
    // Each point gets its own place and its own turn, 4 units and 30 degrees apart, so a prop put
    // on the wrong point or left unturned is noticed.
    for (int i = 0; i < EnvView::ENV_COUNT; ++i) {
      Transform* point = GameObject::Create("Point" + std::to_string(i), points->transform())->transform();
      point->SetPosition({-6.0f + 4.0f * static_cast<float>(i), 2, 12});
      point->SetLocalEulerAngles({0, 30.0f * static_cast<float>(i), 0});
    }
    GameObject::Create("EnvRoot", env->transform());
    GameObject::Create("DolphinMoveRoot", env->transform())->transform()->SetPosition({0, 1.8f, 1});
    GameObject::Create("MonsterCreatePoint", env->transform())->transform()->SetPosition({-2, 1.9f, 20});
    GameObject* panel = GameObject::Create("WMUnlockUI", env->transform());
    monsterButton = GameObject::Create("btnUnlock", panel->transform())->AddComponent<engine::Button>();
    view = std::make_unique<EnvView>();
    // The view finds its parts by their names in this tree, so the tree is complete before it is
    // handed over.
    view->SetData(env, World().envInfo.get());
    // Registered under the view's address, the key by which Unbind removes it. The callback goes
    // through the fixture's view pointer and must be gone before that pointer is emptied.
    World().refreshEnvAction.Add(view.get(), [this](bool isInit) { view->RefreshEnv(isInit); });
  }

  void Unbind() {
    // A test may have let go of the view already, and TearDown calls this in any case. The
    // listener is removed before the view is cleared, so no refresh can reach a half-cleared view.
    if (!view) return;
    if (WorldMgr::Instance().curWorld != nullptr) World().refreshEnvAction.Remove(view.get());
    view->Clear();
    view.reset();
  }

  Transform* Child(const char* path) const { return env->transform()->Find(path); }
  Transform* Props() const { return Child("EnvRoot"); }
  GameObject* MonsterPanel() const { return Child("WMUnlockUI")->gameObject(); }

  static void OpenFloors(int count) {
    for (int i = 0; i < count; ++i) Floor(WorldMgr::Instance().CurWorldID(), i).Unlock();
  }

  GameHarness game;
  GameObject* env = nullptr;
  engine::Button* monsterButton = nullptr;
  // Declared after the harness and therefore destroyed before it.
  std::unique_ptr<EnvView> view;
};

TEST_F(SceneryAnimalsTest, EveryWorldKindWithSceneryHasItsPropsAndTheAnimalsTheirParts) {
  for (WorldType type : {WorldType::Normal, WorldType::Glacier, WorldType::Fantasy, WorldType::Science,
                         WorldType::Maple, WorldType::Magma}) {
    // Asset names count from 1, while points and children count from 0.
    for (int k = 1; k <= EnvView::ENV_COUNT; ++k) {
      const std::string name = "ENV_D_" + EnumName(type) + "_" + std::to_string(k);
      GameObject* prop = ObjectPool::Instance().Get("Env", name, false);
      ASSERT_NE(prop, nullptr) << name;
      ObjectPool::Instance().Recycle(prop, true);
    }
  }
  GameObject* dolphin = ObjectPool::Instance().Get("Item", "Dolphin Red", false);
  ASSERT_NE(dolphin, nullptr);
  EXPECT_NE(dolphin->GetComponent<RedDolphinProxy>(), nullptr);
  Transform* offer = dolphin->transform()->Find("ADSUnlockUI/btnUnlock");
  ASSERT_NE(offer, nullptr);
  EXPECT_NE(offer->gameObject()->GetComponent<engine::Button>(), nullptr);
  // The offer is a world-space panel: a tap on it is not a tap on the scenery.
  EXPECT_EQ(dolphin->transform()->Find("ADSUnlockUI")->gameObject()->layer(), kWorldUILayer);
  GameObject* monster = ObjectPool::Instance().Get("Item", "LN Monster", false);
  ASSERT_NE(monster, nullptr);
  EXPECT_NE(monster->GetComponent<MonsterProxy>(), nullptr);
  EXPECT_FALSE(game.log().Contains(engine::LogType::Error, ""));
}

TEST_F(SceneryAnimalsTest, PropsAppearAsFloorsOpenAndOnlyTheNewestPopsIn) {
  // All props exist from the moment of binding, in the order of their points, and wait switched
  // off. Opening a floor only switches one on.
  ASSERT_EQ(Props()->childCount(), EnvView::ENV_COUNT);
  for (int i = 0; i < EnvView::ENV_COUNT; ++i) {
    const Transform* prop = Props()->GetChild(i);
    EXPECT_EQ(prop->gameObject()->name(), "ENV_D_Normal_" + std::to_string(i + 1) + "(Clone)");
    const Transform* point = Child("PointRoot")->GetChild(i);
    ExpectNear(prop->position(), point->position());
    ExpectNear(prop->eulerAngles(), point->eulerAngles(), 1e-3f);
    EXPECT_FALSE(prop->gameObject()->activeSelf());
  }
  for (int open = 1; open <= 5; ++open) {
    SCOPED_TRACE(open);
    Floor(WorldMgr::Instance().CurWorldID(), open - 1).Unlock();
    // The first floor brings no prop, and each later one brings the next: with three floors open,
    // props 0 and 1 are on.
    for (int i = 0; i < EnvView::ENV_COUNT; ++i)
      EXPECT_EQ(Props()->GetChild(i)->gameObject()->activeSelf(), i + 1 < open);
    // With one floor open there is no newest prop, and the index would be -1. The new prop is
    // switched on at size zero within the unlock itself, so it does not flash at full size before
    // it grows.
    if (open >= 2) {
      Transform* newest = Props()->GetChild(open - 2);
      ExpectNear(newest->localScale(), Vector3::zero());
      game.RunSeconds(0.25);
      ExpectNear(newest->localScale(), Vector3::one());
    }
  }
}

TEST_F(SceneryAnimalsTest, EachOfferShowsForThreeMinutesAndHidesForFive) {
  // Three open floors are enough for both offers, and both clocks start at the same moment, so one
  // table of times serves the two animals.
  OpenFloors(3);
  ASSERT_EQ(Env().DolphinState(), UnlockState::WaitUnlock);
  ASSERT_EQ(Env().MonsterState(), UnlockState::WaitUnlock);
  RedDolphinProxy* dolphin = view->RedDolphin();
  ASSERT_NE(dolphin, nullptr);
  EXPECT_FALSE(dolphin->isUnlock);
  EXPECT_TRUE(dolphin->transform()->Find("ADSUnlockUI")->gameObject()->activeSelf());
  ExpectNear(dolphin->transform()->eulerAngles(), {0, 90, 0}, 1e-3f);
  EXPECT_TRUE(MonsterPanel()->activeSelf());

  struct Phase {
    double seconds;  // since the floors opened
    bool shown;
  };
  // Shown until 180 s, hidden for 300 s until 480 s, shown again until 660 s. The readings lie
  // half a second to either side of each change, which leaves room for the growing and shrinking.
  const Phase phases[] = {{1, true},     {179.5, true}, {180.5, false}, {479.5, false},
                          {480.5, true}, {659.5, true}, {660.5, false}};
  double now = 0;
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.seconds);
    // The table holds times since the start, so only the difference to the last reading is run.
    game.RunSeconds(phase.seconds - now);
    now = phase.seconds;
    EXPECT_EQ(Env().isEnableDolphin, phase.shown);
    EXPECT_EQ(Env().isEnableMonster, phase.shown);
    // A hidden offer is shrunk to nothing, so the scale is what tells the phases apart here.
    ExpectNear(dolphin->transform()->localScale(),
               Vector3::one() * (phase.shown ? RedDolphinProxy::SHOWN_SCALE : 0));
    ExpectNear(MonsterPanel()->transform()->localScale(),
               Vector3::one() * (phase.shown ? EnvView::MONSTER_PANEL_SCALE : 0));
  }
}

TEST_F(SceneryAnimalsTest, AnOfferStaysUntilAnAdIsGrantedAndThenTheAnimalLives) {
  OpenFloors(3);
  // No ad is ready: nothing changes.
  monsterButton->onClick.Invoke();
  EXPECT_EQ(Env().MonsterState(), UnlockState::WaitUnlock);
  EXPECT_TRUE(MonsterPanel()->activeSelf());
  EXPECT_EQ(view->Monster(), nullptr);

  game.ClearMessages();
  // A skip ticket takes the place of an advertisement, which lets the same click succeed that did
  // nothing above. Two are given because two offers are taken.
  CurrencyMgr::Instance().SetSkipADTicket(2);
  monsterButton->onClick.Invoke();
  EXPECT_EQ(Env().MonsterState(), UnlockState::Unlock);
  // The state is in the save as soon as the click returns, as the name of the enum value under a
  // key with the world's number.
  EXPECT_EQ(LocalSave::GetString("Env_1_MONSTER_STATE"), "Unlock");
  EXPECT_FALSE(MonsterPanel()->activeSelf());
  ASSERT_NE(view->Monster(), nullptr);
  const Vector3 point = Child("MonsterCreatePoint")->position();
  ExpectNear(view->Monster()->transform()->position(), point);
  // The new monster asks the camera to aim at its starting point, once. Unlocking the dolphin is
  // not part of this record, as its click comes later.
  auto aimed = game.MessagesOf(SendType::CameraToMonster);
  ASSERT_EQ(aimed.size(), 1u);
  ExpectNear(ArgAt<Vector3>(aimed[0].args, 0), point);

  // The dolphin carries its offer on its own object, so the button is looked up there. The
  // monster's panel belongs to the scenery and exists before the monster does.
  engine::Button* dolphinButton = view->RedDolphin()
                                      ->transform()
                                      ->Find("ADSUnlockUI/btnUnlock")
                                      ->gameObject()
                                      ->GetComponent<engine::Button>();
  ASSERT_NE(dolphinButton, nullptr);
  dolphinButton->onClick.Invoke();
  EXPECT_EQ(Env().DolphinState(), UnlockState::Unlock);
  EXPECT_EQ(LocalSave::GetString("Env_1_DOLPHIN_STATE"), "Unlock");
  EXPECT_TRUE(view->RedDolphin()->isUnlock);
  EXPECT_FALSE(view->RedDolphin()->transform()->Find("ADSUnlockUI")->gameObject()->activeSelf());

  // Unlocked animals are offered no more.
  game.RunSeconds(200);
  // 200 s is more than the three minutes after which a waiting offer hides. The flags are still
  // on, so the cycle has stopped for both animals.
  EXPECT_TRUE(Env().isEnableDolphin);
  EXPECT_TRUE(Env().isEnableMonster);
}

TEST_F(SceneryAnimalsTest, OfferStatesSurviveARestartAndTheCycleStartsShown) {
  OpenFloors(3);
  // Puts both offers into their hidden phase, so that finding them shown after the restart means
  // something: the states are saved, but the place in the cycle is not.
  game.RunSeconds(200);
  ASSERT_FALSE(Env().isEnableDolphin);
  Unbind();
  game.Restart();
  EXPECT_EQ(Env().DolphinState(), UnlockState::WaitUnlock);
  EXPECT_EQ(Env().MonsterState(), UnlockState::WaitUnlock);
  EXPECT_TRUE(Env().isEnableDolphin);
  EXPECT_TRUE(Env().isEnableMonster);
  EXPECT_LT(Env().dolphinTimer, 0.1f);  // the first frame after the boot

  // The scene built over the restored save shows the waiting animals without a floor opening.
  Bind();
  ASSERT_NE(view->RedDolphin(), nullptr);
  EXPECT_FALSE(view->RedDolphin()->isUnlock);
  EXPECT_TRUE(MonsterPanel()->activeSelf());
  EXPECT_EQ(view->Monster(), nullptr);
  // Time for the panel to grow to its full size.
  game.RunSeconds(0.3);
  ExpectNear(MonsterPanel()->transform()->localScale(), Vector3::one() * EnvView::MONSTER_PANEL_SCALE);

  // The second round saves an unlocked monster. Binding over that save must create the animal
  // without a click and keep its panel off.
  CurrencyMgr::Instance().SetSkipADTicket(1);
  monsterButton->onClick.Invoke();
  Unbind();
  game.Restart();
  EXPECT_EQ(Env().MonsterState(), UnlockState::Unlock);
  Bind();
  EXPECT_NE(view->Monster(), nullptr);
  EXPECT_FALSE(MonsterPanel()->activeSelf());
}

TEST_F(SceneryAnimalsTest, AnimalsAreOfferedOnlyWhenTheirFloorOpensInPlayAndNeverInAMagmaWorld) {
  // Opened without the move flag (not in play): no offer.
  Send::SendMsg(SendType::UnlockDam, {1, 1, false});
  Send::SendMsg(SendType::UnlockDam, {2, 1, false});
  // The floors' own messages arrived, but with the flag off they leave the model locked, and so
  // the view has no dolphin to show.
  EXPECT_EQ(Env().DolphinState(), UnlockState::Lock);
  EXPECT_EQ(Env().MonsterState(), UnlockState::Lock);
  EXPECT_EQ(view->RedDolphin(), nullptr);

  struct Case {
    int worldID;
    UnlockState offered;
  };
  // Neither world is the current one. The message names the world, and its model has to react
  // although no view shows it. World 7 is the magma world and gets no offer from the same
  // messages.
  for (const Case c : {Case{3, UnlockState::WaitUnlock}, Case{7, UnlockState::Lock}}) {
    SCOPED_TRACE(c.worldID);
    Send::SendMsg(SendType::UnlockDam, {1, c.worldID, true});
    Send::SendMsg(SendType::UnlockDam, {2, c.worldID, true});
    const EnvInfo& scenery = *WorldMgr::Instance().GetWorld(c.worldID)->envInfo;
    EXPECT_EQ(scenery.DolphinState(), c.offered);
    EXPECT_EQ(scenery.MonsterState(), c.offered);
  }
  EXPECT_EQ(WorldMgr::Instance().GetWorld(2)->envInfo, nullptr);  // lock worlds have no scenery
}

TEST_F(SceneryAnimalsTest, AMagmaSceneShowsNoAnimalsWhateverTheSaveSays) {
  Unbind();
  // Written straight into the save, because opening floors in a magma world does not lead to these
  // states. The restart afterwards makes the game load them.
  LocalSave::SetEnum("Env_7_DOLPHIN_STATE", UnlockState::WaitUnlock);
  LocalSave::SetEnum("Env_7_MONSTER_STATE", UnlockState::Unlock);
  game.Restart();
  // Each message moves one world on, so six of them lead from world 1 to world 7.
  for (int hop = 1; hop < 7; ++hop) {
    Send::SendMsg(SendType::ChangeWorld, {true});
    game.Step(2);
  }
  ASSERT_EQ(World().GetWorldType(), WorldType::Magma);
  // The model did take the waiting state from the save. The missing animals below are thus the
  // view's decision and not the result of an empty save.
  ASSERT_EQ(Env().DolphinState(), UnlockState::WaitUnlock);
  Bind();
  EXPECT_EQ(view->RedDolphin(), nullptr);
  EXPECT_EQ(view->Monster(), nullptr);
  EXPECT_EQ(Props()->GetChild(0)->gameObject()->name(), "ENV_D_Magma_1(Clone)");
}

TEST_F(SceneryAnimalsTest, TheDolphinWalksTheLanesFarLineUpAndNearLineBack) {
  for (int i = 0; i < 3; ++i) Floor(1, i).SetState(UnlockState::Unlock);
  const float y = Child("DolphinMoveRoot")->position().y;
  struct Step {
    int lane;
    float z;
    DolphinTurnType turn;
  };
  // Lanes lie 2.4 apart, at x = 0.2, 2.6 and 5.0. The lines are at z = 1.35 and 0.75, around the
  // move root's 1. An end lane is visited twice in a row, once on each line, and those are the
  // points with a turn. After six points the round begins again, which the last two entries check.
  const Step walk[] = {{0, 1.35f, DolphinTurnType::LU},   {1, 1.35f, DolphinTurnType::None},
                       {2, 1.35f, DolphinTurnType::RU},   {2, 0.75f, DolphinTurnType::RD},
                       {1, 0.75f, DolphinTurnType::None}, {0, 0.75f, DolphinTurnType::LD},
                       {0, 1.35f, DolphinTurnType::LU},   {1, 1.35f, DolphinTurnType::None}};
  for (const Step& step : walk) {
    DolphinTurnType turn = DolphinTurnType::None;
    ExpectNear(view->GetDolphinMoveRandomPos(turn, true),
               {static_cast<float>(step.lane) * 2.4f + 0.2f, y, step.z});
    EXPECT_EQ(turn, step.turn);
  }
  // Without advancing, the walker stays on its lane.
  DolphinTurnType turn = DolphinTurnType::None;
  const Vector3 here = view->GetDolphinMoveRandomPos(turn, false);
  ExpectNear(view->GetDolphinMoveRandomPos(turn, false), here);

  // With one open floor every waypoint is lane 0 without a turn.
  Floor(1, 1).SetState(UnlockState::Lock);
  Floor(1, 2).SetState(UnlockState::Lock);
  // A new view starts the walk from its beginning, so the far line comes first whatever the steps
  // above left behind.
  Unbind();
  Bind();
  for (int i = 0; i < 4; ++i) {
    // The single lane is both ends at once: the walker only changes between the two lines.
    ExpectNear(view->GetDolphinMoveRandomPos(turn, true), {0.2f, y, i % 2 == 0 ? 1.35f : 0.75f});
    EXPECT_EQ(turn, DolphinTurnType::None);
  }

  // The monster wanders the lake at the height of its point.
  for (int i = 0; i < 20; ++i) {
    // The place is random, so several draws are checked against the borders and no exact value is
    // expected.
    const Vector3 p = view->GetMonsterMoveRandomPos();
    EXPECT_TRUE(p.x >= -6 && p.x <= 3 && p.z >= 13 && p.z <= 24.5f);
    EXPECT_FLOAT_EQ(p.y, Child("MonsterCreatePoint")->position().y);
  }
}

TEST_F(SceneryAnimalsTest, ClearingTheViewReturnsEverythingAndStopsListening) {
  OpenFloors(3);
  CurrencyMgr::Instance().SetSkipADTicket(1);
  monsterButton->onClick.Invoke();
  // Taken before the clearing, after which the view no longer gives access to them. The objects
  // themselves go back to the pool switched off and can still be read.
  GameObject* dolphin = view->RedDolphin()->gameObject();
  GameObject* monster = view->Monster()->gameObject();
  view->Clear();
  EXPECT_EQ(Props()->childCount(), 0);
  EXPECT_FALSE(dolphin->activeSelf());
  EXPECT_FALSE(monster->activeSelf());
  // The walk is back at its first lane and heading upwards, so a later binding does not start in
  // the middle of a round.
  EXPECT_EQ(view->dolphinMoveFlag, 0);
  EXPECT_TRUE(view->isAddFlag);
  Env().SetUnlockDolphin();  // the model goes on; the view no longer hears it
  EXPECT_EQ(view->RedDolphin(), nullptr);
  view->Clear();  // clearing an unbound view is harmless
  // With the view gone, TearDown's Unbind returns at once.
  view.reset();
}

TEST_F(SceneryAnimalsTest, TheWorldResetLocksEveryAnimalAgain) {
  OpenFloors(3);
  // Gives a world that is not the current one a state to lose; the reset has to reach every world
  // with scenery and not just the one on screen.
  Send::SendMsg(SendType::UnlockDam, {1, 3, true});
  // The view goes first, so the reset works on the model alone.
  Unbind();
  WorldMgr::Instance().ResetAllInfo();
  for (int id : {1, 3}) {
    EXPECT_EQ(WorldMgr::Instance().GetWorld(id)->envInfo->DolphinState(), UnlockState::Lock) << id;
    // The lock must be written out too, or the next start would bring the old offer back from the
    // save.
    EXPECT_EQ(LocalSave::GetString("Env_" + std::to_string(id) + "_DOLPHIN_STATE"), "Lock") << id;
  }
  EXPECT_EQ(WorldMgr::Instance().GetWorld(1)->envInfo->MonsterState(), UnlockState::Lock);
}

}  // namespace
}  // namespace rw::test
