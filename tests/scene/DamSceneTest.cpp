/*
 * Plays floors through the running game and compares the objects in the scene with the rest
 * heights in their templates. A saved state is followed by a restart, which builds the floor's
 * view from it; then upgrades, messages or dropped bills change the floor, and the test reads
 * boards, falls, bills and texts at chosen moments. CurFloor gives a floor's data and FloorView
 * what is shown of it. A gate's board moves for 0.3 s and a fall grows for 0.5 s, which the
 * waiting times below build on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "actors/items/GainProxy.h"
#include "engine/anim/ParticleSystem.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefGate.h"
#include "framework/refdata/RefProduct.h"
#include "meta/ADMgr.h"
#include "scene/SceneTestSupport.h"
#include "types/ADType.h"
#include "world/BuildItemType.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using test::At;
using test::Children;
using test::CurFloor;
using test::FloorView;
using test::GameHarness;
using test::InPool;
using test::RestartIn;
using test::SaveOpenFloors;
using test::Shown;
using test::TemplateBoardHeights;

float LocalY(const Transform* t) { return t->localPosition().y; }
// The x axis stands for all three.
float ScaleOf(const Transform* t) { return t->localScale().x; }

// The active copies of a pooled template lying under the pool root.
std::vector<GameObject*> ActiveInPool(const std::string& instanceName) {
  // Idle copies can lie under the same root, so the active flag decides.
  std::vector<GameObject*> found;
  for (Transform* t : ObjectPool::Instance().PoolTrans()->children()) {
    if (t->name() == instanceName && t->gameObject()->activeSelf()) found.push_back(t->gameObject());
  }
  return found;
}

// What a floor level shows: the index of the step model, and the highest open gate on it. Gates 0
// up to that one are open.
struct Level {
  int level;
  int model;
  int gate;
};
// Levels on both sides of a change: 4 still has one open gate and 5 has two, while 14 has three on
// model 0 and 15 starts model 1 with one.
const Level kLevels[] = {{1, 0, 0},  {4, 0, 0},  {5, 0, 1},  {10, 0, 2},
                         {14, 0, 2}, {15, 1, 0}, {20, 1, 1}, {25, 2, 0}};

// A floor model as a kind of world ships it: where its step models are and how its gates open.
struct FloorKind {
  // The live path and the template path differ for a prestige model: in the scene it hangs under
  // the floor as a "(Clone)", while its template is a file of its own with "Model" right below the
  // root.
  int world;
  int prestige;
  std::string stepsPath;     // under the floor object
  std::string templatePath;  // of the model in use
  std::string templateSteps;
};

TEST(DamSceneTest, SinkingGatesFollowTheLevelStep) {
  GameHarness game;
  for (const Level& c : kLevels) {
    SaveOpenFloors(1, 1, c.level);
    // The view takes its level from the save only when the game starts again.
    game.Restart();
    GameObject* floor = FloorView(0).ItemGO();
    Transform* steps = At(floor, "ModelRoot/ModelBG/Model");
    EXPECT_TRUE(Shown(At(floor, "ModelRoot/ModelBG"))) << c.level;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Shown(steps->GetChild(s)), s == c.model) << c.level;
    Transform* step = steps->GetChild(c.model);
    // Taken from the template, because the live boards of open gates have already moved.
    const std::vector<float> rest =
        TemplateBoardHeights("Prefab/Dam/Dam_Normal", "ModelRoot/ModelBG/Model", c.model);
    const float d = RefGate::GetHeight(c.model);
    const auto boards = Children(At(step->gameObject(), "BoardRoot"));
    ASSERT_EQ(boards.size(), rest.size());
    for (int b = 0; b < static_cast<int>(boards.size()); ++b) {
      // At level 10 boards 0 to 2 of model 0 lie lower by d; at level 20 it is boards 0 and 1 of
      // model 1, by that model's own d.
      EXPECT_NEAR(LocalY(boards[b]), b <= c.gate ? rest[b] - d : rest[b], 1e-5) << c.level << " board " << b;
    }
    // One fall per gate: the open gates' falls run.
    const auto falls = Children(At(step->gameObject(), "FallRoot"));
    ASSERT_EQ(falls.size(), boards.size());
    for (int f = 0; f < static_cast<int>(falls.size()); ++f) {
      EXPECT_EQ(Shown(falls[f]), f <= c.gate) << c.level << " fall " << f;
    }
  }
}

TEST(DamSceneTest, LiftingGatesFollowTheLevelStepOnEveryModel) {
  GameHarness game;
  // A frozen world: floor 0 on its own model, and on its first prestige model, whose boards part.
  const FloorKind kinds[] = {
      {3, 0, "ModelRoot/ModelBG/Model", "Prefab/Dam/Dam_Glacier", "ModelRoot/ModelBG/Model"},
      {3, 1, "ModelRoot/Dam_Glacier_RE1(Clone)/Model", "Prefab/Dam/Glacier_RE/Dam_Glacier_RE1", "Model"}};
  for (const FloorKind& kind : kinds) {
    for (const Level& c : kLevels) {
      SaveOpenFloors(kind.world, 1, c.level, kind.prestige);
      RestartIn(game, kind.world);
      const std::string where = std::to_string(kind.prestige) + "/" + std::to_string(c.level);
      Transform* step = At(FloorView(0).ItemGO(), kind.stepsPath)->GetChild(c.model);
      EXPECT_TRUE(Shown(step)) << where;
      const std::vector<float> rest = TemplateBoardHeights(kind.templatePath, kind.templateSteps, c.model);
      const auto boards = Children(At(step->gameObject(), "BoardRoot"));
      ASSERT_EQ(boards.size(), rest.size());
      for (int b = 0; b < static_cast<int>(boards.size()); ++b) {
        // Lifting gates rise by their own rest height: a board resting at 0.5 ends at 1.
        const float h = b <= c.gate ? 2 * rest[b] : rest[b];
        if (kind.prestige == 0) {
          EXPECT_NEAR(LocalY(boards[b]), h, 1e-5) << where << " board " << b;
        } else {
          // A parting board has two leaves that mirror each other, so the second goes as far down
          // as the first goes up.
          EXPECT_NEAR(LocalY(boards[b]->GetChild(0)), h, 1e-5) << where << " board " << b;
          EXPECT_NEAR(LocalY(boards[b]->GetChild(1)), -h, 1e-5) << where << " board " << b;
        }
      }
      // Two falls per gate: the first half always runs, the second half by the open gates.
      const auto falls = Children(At(step->gameObject(), "FallRoot"));
      const int half = static_cast<int>(boards.size());
      ASSERT_EQ(static_cast<int>(falls.size()), 2 * half);
      for (int f = 0; f < 2 * half; ++f) {
        // With three boards and gate 1 open, falls 0 to 2 run as ever, 3 and 4 run for the open
        // gates, and 5 is hidden.
        EXPECT_EQ(Shown(falls[f]), f < half || f <= c.gate + half) << where << " fall " << f;
      }
    }
  }
}

TEST(DamSceneTest, ReachingANewStepOpensItsGateWhileItsFallGrows) {
  GameHarness game;
  // One level below a step, so that a single upgrade opens gate 1.
  SaveOpenFloors(1, 1, 4);
  game.Restart();
  CurrencyMgr::Instance().AddCoin(1e9);
  Transform* step = At(FloorView(0).ItemGO(), "ModelRoot/ModelBG/Model/Step0");
  const auto boards = Children(At(step->gameObject(), "BoardRoot"));
  const auto falls = Children(At(step->gameObject(), "FallRoot"));
  const std::vector<float> rest = TemplateBoardHeights("Prefab/Dam/Dam_Normal", "ModelRoot/ModelBG/Model", 0);
  const float open = rest[1] - RefGate::GetHeight(0);

  ASSERT_TRUE(CurFloor(0).TryUpgrade());  // level 5: gate 1
  EXPECT_TRUE(Shown(falls[1]));
  // The fall is switched on at once but starts from nothing; without this a full fall would flash
  // up for a moment.
  EXPECT_EQ(ScaleOf(falls[1]), 0);
  // Halfway through the board's 0.3 s, so it must lie strictly between its two ends.
  game.RunSeconds(0.15);
  EXPECT_LT(LocalY(boards[1]), rest[1]);
  EXPECT_GT(LocalY(boards[1]), open);
  EXPECT_GT(ScaleOf(falls[1]), 0);
  game.RunSeconds(0.2);  // the board took 0.3 s
  // 0.35 s have passed: the board has arrived while the fall is still growing.
  EXPECT_NEAR(LocalY(boards[1]), open, 1e-5);
  EXPECT_LT(ScaleOf(falls[1]), 1);
  game.RunSeconds(0.2);  // the fall took 0.5 s
  EXPECT_EQ(ScaleOf(falls[1]), 1);
  // The other gates stay as they were.
  EXPECT_NEAR(LocalY(boards[0]), rest[0] - RefGate::GetHeight(0), 1e-5);
  EXPECT_NEAR(LocalY(boards[2]), rest[2], 1e-5);
  EXPECT_EQ(ScaleOf(falls[0]), 1);

  // A floor left in the middle of an opening comes back whole: gate open, fall full.
  ASSERT_TRUE(CurFloor(0).TryUpgrade());
  while (CurFloor(0).Level() < 10) ASSERT_TRUE(CurFloor(0).TryUpgrade());
  // One frame lets the opening of gate 2, reached at level 10, get under way before the floor is
  // left.
  game.Step();
  // The first message leaves the world and the second comes back to it, with no frame between
  // them.
  Send::SendMsg(SendType::ChangeWorld, {true});
  Send::SendMsg(SendType::ChangeWorld, {false});
  // The second pass comes a frame later: an animation left over from before would have moved
  // something by then.
  for (int frame = 0; frame < 2; ++frame) {
    // Looked up again, since the floor may come back as another object.
    Transform* again = At(FloorView(0).ItemGO(), "ModelRoot/ModelBG/Model/Step0");
    for (int b = 0; b < 3; ++b) {
      EXPECT_NEAR(LocalY(again->Find("BoardRoot")->GetChild(b)), rest[b] - RefGate::GetHeight(0), 1e-5) << b;
    }
    for (Transform* fall : Children(again->Find("FallRoot"))) EXPECT_EQ(ScaleOf(fall), 1);
    game.Step();
  }
}

TEST(DamSceneTest, AFloorLeftWhileGatesOfTwoStepModelsMoveGoesToThePoolAtRest) {
  GameHarness game;
  // Sinking boards of a plain world, and the parting leaves of a frozen world's prestige model.
  const FloorKind kinds[] = {
      {1, 0, "ModelRoot/ModelBG/Model", "Prefab/Dam/Dam_Normal", "ModelRoot/ModelBG/Model"},
      {3, 1, "ModelRoot/Dam_Glacier_RE1(Clone)/Model", "Prefab/Dam/Glacier_RE/Dam_Glacier_RE1", "Model"}};
  for (const FloorKind& kind : kinds) {
    // Level 9 is one upgrade away from gate 2 and six from the next step model.
    SaveOpenFloors(kind.world, 1, 9, kind.prestige);
    RestartIn(game, kind.world);
    CurrencyMgr::Instance().AddCoin(1e30);
    // Kept now, because the boards and falls are still examined after the floor has gone to the
    // pool.
    const std::vector<Transform*> steps = Children(At(FloorView(0).ItemGO(), kind.stepsPath));
    // Level 10 opens gate 2 of step model 0; level 15, two frames later, shows step model 1 and
    // opens its gate 0 while the gate of the hidden step model 0 is still on its way.
    ASSERT_TRUE(CurFloor(0).TryUpgrade());
    game.Step();
    game.Step();
    while (CurFloor(0).Level() < 15) ASSERT_TRUE(CurFloor(0).TryUpgrade());
    game.Step();
    // Both step models have a gate in motion here, one of them on a hidden model. Stopping only
    // the visible one would leave the other moving in the pool.
    Send::SendMsg(SendType::ChangeWorld, {true});
    game.Step();
    for (int s = 0; s < 2; ++s) {
      for (Transform* fall : Children(steps[s]->Find("FallRoot"))) {
        // Falls are back at full size one frame after leaving, not only once their growth would
        // have ended.
        EXPECT_EQ(ScaleOf(fall), 1) << kind.world << " step " << s;
      }
    }
    // Longer than either animation, so one that was still running would have carried its board
    // away from rest by now.
    game.RunSeconds(1);
    for (int s = 0; s < 2; ++s) {
      const std::vector<float> rest = TemplateBoardHeights(kind.templatePath, kind.templateSteps, s);
      const auto boards = Children(steps[s]->Find("BoardRoot"));
      ASSERT_EQ(boards.size(), rest.size());
      for (int b = 0; b < static_cast<int>(boards.size()); ++b) {
        const std::string where =
            std::to_string(kind.world) + " step " + std::to_string(s) + " board " + std::to_string(b);
        if (kind.prestige == 0) {
          // No gate offset here: a pooled floor has all its gates closed, whatever its level was.
          EXPECT_NEAR(LocalY(boards[b]), rest[b], 1e-5) << where;
        } else {
          EXPECT_NEAR(LocalY(boards[b]->GetChild(0)), rest[b], 1e-5) << where;
          EXPECT_NEAR(LocalY(boards[b]->GetChild(1)), -rest[b], 1e-5) << where;
        }
      }
      for (Transform* fall : Children(steps[s]->Find("FallRoot"))) {
        EXPECT_EQ(ScaleOf(fall), 1) << kind.world << " step " << s;
      }
    }
  }
}

TEST(DamSceneTest, WithTwoFallsPerGateTheSecondFallAndTheGateWaitForTheFirstFall) {
  GameHarness game;
  // Level 4 again, so that the next upgrade opens gate 1.
  SaveOpenFloors(6, 1, 4);
  RestartIn(game, 6);
  CurrencyMgr::Instance().AddCoin(1e30);
  Transform* step = At(FloorView(0).ItemGO(), "ModelRoot/ModelBG/Model/Step0");
  const auto boards = Children(step->Find("BoardRoot"));
  const auto falls = Children(step->Find("FallRoot"));
  // Here the falls of a gate are neighbours: gate 1 owns falls 2 and 3. In the frozen world they
  // lie half the list apart.
  ASSERT_EQ(falls.size(), 2 * boards.size());
  const std::vector<float> rest = TemplateBoardHeights("Prefab/Dam/Dam_Maple", "ModelRoot/ModelBG/Model", 0);
  const float open = rest[1] - RefGate::GetHeight(0);

  ASSERT_TRUE(CurFloor(0).TryUpgrade());
  EXPECT_EQ(ScaleOf(falls[2]), 0);
  EXPECT_EQ(ScaleOf(falls[3]), 0);
  // The first fall needs 0.5 s, so at 0.4 s it is still growing and neither the second fall nor
  // the board has started.
  game.RunSeconds(0.4);
  EXPECT_GT(ScaleOf(falls[2]), 0);
  EXPECT_EQ(ScaleOf(falls[3]), 0);
  EXPECT_NEAR(LocalY(boards[1]), rest[1], 1e-5);
  // At 0.9 s the first fall is complete, the board, which set off at about 0.5 s, has had its 0.3
  // s, and the second fall is still short of its end at about 1.0 s.
  game.RunSeconds(0.5);
  EXPECT_EQ(ScaleOf(falls[2]), 1);
  EXPECT_GT(ScaleOf(falls[3]), 0);
  EXPECT_NEAR(LocalY(boards[1]), open, 1e-5);
  // 1.2 s in all, past the end of the second fall.
  game.RunSeconds(0.3);
  EXPECT_EQ(ScaleOf(falls[3]), 1);
}

TEST(DamSceneTest, PartingLeavesOpenToTwiceTheirHeight) {
  GameHarness game;
  SaveOpenFloors(3, 1, 4, 1);
  RestartIn(game, 3);
  CurrencyMgr::Instance().AddCoin(1e30);
  Transform* step = At(FloorView(0).ItemGO(), "ModelRoot/Dam_Glacier_RE1(Clone)/Model/Step0");
  Transform* board = step->Find("BoardRoot")->GetChild(1);
  const auto falls = Children(step->Find("FallRoot"));
  // The rest height of the upper leaf; the lower one has the same with a minus sign.
  const float h = TemplateBoardHeights("Prefab/Dam/Glacier_RE/Dam_Glacier_RE1", "Model", 0)[1];

  ASSERT_TRUE(CurFloor(0).TryUpgrade());  // level 5: gate 1, whose flow is fall 1 + 3
  // Fall 1 belongs to the half that always runs, so only fall 4 has to grow.
  EXPECT_EQ(ScaleOf(falls[4]), 0);
  // Just past the 0.3 s of the leaves.
  game.RunSeconds(0.35);
  EXPECT_NEAR(LocalY(board->GetChild(0)), 2 * h, 1e-5);
  EXPECT_NEAR(LocalY(board->GetChild(1)), -2 * h, 1e-5);
  game.RunSeconds(0.2);
  EXPECT_EQ(ScaleOf(falls[4]), 1);
}

TEST(DamSceneTest, AnOfferedFloorStandsWithItsModelHiddenAndOpeningPopsItIn) {
  GameHarness game;
  // No save is written here: a new game offers floor 0 without having opened it.
  GameObject* floor = FloorView(0).ItemGO();
  Transform* model = At(floor, "ModelRoot/ModelBG");
  Transform* step = At(floor, "ModelRoot/ModelBG/Model/Step0");
  const std::vector<float> rest = TemplateBoardHeights("Prefab/Dam/Dam_Normal", "ModelRoot/ModelBG/Model", 0);
  EXPECT_TRUE(floor->activeSelf());
  EXPECT_FALSE(Shown(model));
  for (Transform* fall : Children(step->Find("FallRoot"))) EXPECT_FALSE(Shown(fall));
  const auto boards = Children(step->Find("BoardRoot"));
  for (std::size_t b = 0; b < boards.size(); ++b) EXPECT_NEAR(LocalY(boards[b]), rest[b], 1e-5);
  Transform* money = At(floor, "Money");
  // Remembered before opening, which sets the scale to zero and lets it grow back to this value.
  const Vector3 moneyScale = money->localScale();
  EXPECT_FALSE(Shown(money));
  EXPECT_FALSE(Shown(At(floor, "Build")));
  EXPECT_FALSE(Shown(At(floor, "Upgrade")));

  CurFloor(0).TryUnlock();  // the first floor needs no construction
  ASSERT_EQ(CurFloor(0).State(), UnlockState::Unlock);
  EXPECT_TRUE(Shown(money));
  EXPECT_EQ(ScaleOf(money), 0);
  EXPECT_TRUE(Shown(model));
  EXPECT_EQ(ScaleOf(model), 0);
  auto* effect = At(floor, "Upgrade")->gameObject()->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(Shown(At(floor, "Upgrade")));
  EXPECT_TRUE(effect->isPlaying());
  // Long enough for the model and the money to reach full size and for gate 0, open from level 1,
  // to finish its 0.3 s.
  game.RunSeconds(0.45);
  test::ExpectNear(money->localScale(), moneyScale);
  EXPECT_EQ(ScaleOf(model), 1);
  EXPECT_NEAR(LocalY(boards[0]), rest[0] - RefGate::GetHeight(0), 1e-5);
  EXPECT_TRUE(Shown(step->Find("FallRoot")->GetChild(0)));

  // A level bought after the effect has played plays it again.
  game.RunSeconds(effect->duration);
  // The effect must have ended first, or the check after the upgrade would pass on the old run.
  EXPECT_FALSE(effect->isPlaying());
  CurrencyMgr::Instance().AddCoin(1e6);
  ASSERT_TRUE(CurFloor(0).TryUpgrade());
  EXPECT_TRUE(effect->isPlaying());
}

TEST(DamSceneTest, ConstructionStagesFollowTheDeliveredShareAndNeverGoBack) {
  GameHarness game;
  SaveOpenFloors(1, 1, 3);
  game.Restart();
  CurrencyMgr::Instance().AddCoin(1e9);
  DamItemInfo& floor1 = CurFloor(1);
  Transform* build = At(FloorView(1).ItemGO(), "Build");
  auto stage = [&] {
    int shown = -1, count = 0;
    for (int i = 0; i < build->childCount(); ++i) {
      if (Shown(build->GetChild(i))) {
        shown = i;
        ++count;
      }
    }
    return count == 1 ? shown : -count;
  };
  EXPECT_FALSE(Shown(build));
  floor1.TryUnlock();
  // Unlike floor 0, this one waits for its pieces before it can open.
  ASSERT_EQ(floor1.State(), UnlockState::WaitCount);
  ASSERT_EQ(floor1.totalBuildCount, 20);  // wood and sand, ten of each
  EXPECT_TRUE(Shown(build));
  // The stages pop in as the model does: shown at once, from scale zero.
  EXPECT_EQ(ScaleOf(build), 0);
  EXPECT_EQ(stage(), 0);
  game.RunSeconds(0.25);
  EXPECT_EQ(ScaleOf(build), 1);

  struct Delivery {
    BuildItemType kind;
    int pieces;
    int stage;
  };
  // Delivered pieces add up to 3, 4, 10, 12, 16 and 20 of 20. The shares 0.15, 0.2, 0.5, 0.6, 0.8
  // and 1 give stages 0, 1, 2, 3, 4 and 4.
  for (Delivery c : {Delivery{BuildItemType::Wood, 3, 0}, Delivery{BuildItemType::Wood, 1, 1},
                     Delivery{BuildItemType::Wood, 6, 2}, Delivery{BuildItemType::Sand, 2, 3},
                     Delivery{BuildItemType::Sand, 4, 4}, Delivery{BuildItemType::Sand, 4, 4}}) {
    for (int i = 0; i < c.pieces; ++i) {
      Send::SendMsg(SendType::AddBuildOffset, {1});  // a worker reserves the piece, then hands it in
      Send::SendMsg(SendType::AddBuildCount, {c.kind});
    }
    EXPECT_EQ(stage(), c.stage) << floor1.GetTotalBuildRate();
  }
  // All 20 pieces are in, yet the floor stays unopened and its last stage stays up until Unlock is
  // called.
  EXPECT_EQ(floor1.State(), UnlockState::CountFinish);
  EXPECT_TRUE(Shown(build));

  // A share read lower takes no stage away.
  floor1.buildInfoList[0]->SetBuildFinishCount(0);
  // Now 10 of 20 are counted, a share that showed stage 2 on the way up; the view keeps stage 4.
  floor1.refreshTotalBuild();
  EXPECT_EQ(stage(), 4);

  // Bound again, the stage is the saved share's; opening the floor takes the stages down.
  floor1.buildInfoList[0]->SetBuildFinishCount(2);
  // Leaving and returning binds the view anew, which is what lets the stage drop from 4 to 3.
  Send::SendMsg(SendType::ChangeWorld, {true});
  Send::SendMsg(SendType::ChangeWorld, {false});
  build = At(FloorView(1).ItemGO(), "Build");
  EXPECT_EQ(stage(), 3);  // 12 of 20
  CurFloor(1).Unlock();
  EXPECT_FALSE(Shown(build));
}

TEST(DamSceneTest, BillsPileUpInLayersOfFifteenUntilThePileIsFull) {
  GameHarness game;
  SaveOpenFloors(1, 1, 12);
  game.Restart();
  DamItemView& view = FloorView(0);
  DamItemInfo& info = CurFloor(0);
  int refreshes = 0;
  info.refreshMoneyAction.Add(&game, [&] { ++refreshes; });
  // Bills per drop at level 12, so 15 drops make 45 bills.
  EXPECT_EQ(view.GetStep(), 3);
  for (int i = 0; i < 15; ++i) view.AddMoney();
  Transform* pile = At(view.ItemGO(), "Dollar");
  ASSERT_EQ(pile->childCount(), 45);
  EXPECT_EQ(info.curCount, 45);
  // One call for each bill, not for each drop.
  EXPECT_EQ(refreshes, 45);
  struct Place {
    int j;
    Vector3 local;
  };
  // Three bills to a row 0.6 apart, five rows 0.3 apart, and layers 0.15 high. Bill 22 is number 7
  // of layer 1: column 7 % 3 = 1 gives x = 0.6, row 7 / 3 = 2 gives z = 0.6, and y = 0.15.
  for (Place c : {Place{0, {0, 0, 0}}, Place{1, {0.6f, 0, 0}}, Place{2, {1.2f, 0, 0}}, Place{3, {0, 0, 0.3f}},
                  Place{14, {1.2f, 0, 1.2f}}, Place{15, {0, 0.15f, 0}}, Place{22, {0.6f, 0.15f, 0.6f}},
                  Place{44, {1.2f, 0.3f, 1.2f}}}) {
    Transform* bill = pile->GetChild(c.j);
    EXPECT_EQ(bill->name(), "Dollar(Clone)");
    test::ExpectNear(bill->localPosition(), c.local, "bill " + std::to_string(c.j));
  }

  // The pile holds 45 per five levels plus 45: 135 here; a full pile takes nothing more.
  ASSERT_EQ(info.maxCount, 135);
  while (pile->childCount() < 135) view.AddMoney();
  // One drop too many: neither the pile, the count nor the number of refreshes may move.
  view.AddMoney();
  EXPECT_EQ(pile->childCount(), 135);
  EXPECT_EQ(info.curCount, 135);
  EXPECT_EQ(refreshes, 135);
}

TEST(DamSceneTest, WithTheAutoCollectBoostAPileOfFifteenIsCollectedAtOnce) {
  GameHarness game;
  SaveOpenFloors(1, 1, 1);
  game.Restart();
  DamItemView& view = FloorView(0);
  DamItemInfo& info = CurFloor(0);
  Transform* pile = At(view.ItemGO(), "Dollar");
  Transform* collect = At(view.ItemGO(), "Collect");

  // A full pile takes no bill, and that drop collects nothing even with the boost.
  while (pile->childCount() < info.maxCount) view.AddMoney();
  // Switched on only after the pile is full; with the boost running it would have been collected
  // at fifteen bills.
  ADMgr::Instance().autoInUse = true;
  ADMgr::Instance().autoTimer = ADMgr::AD_AUTO_DURATION;
  view.AddMoney();
  EXPECT_EQ(pile->childCount(), 45);
  EXPECT_EQ(info.curCount, 45);
  // Empties the full pile by the ordinary way, and the second after it lets the bills leave, so
  // the counts below start from zero.
  Send::SendMsg(SendType::CollectOffsetGold);
  game.RunSeconds(1);
  ASSERT_EQ(collect->childCount(), 0);

  // An amount waiting on the floor shows whether a collection pays out: it must stay at 500
  // through fourteen bills and fall to 0 with the fifteenth.
  info.SetOffsetGold(500);
  for (int i = 0; i < 14; ++i) view.AddMoney();
  EXPECT_EQ(pile->childCount(), 14);
  EXPECT_EQ(info.OffsetGold(), 500);
  // At level 1 a drop is a single bill, so this is the fifteenth.
  view.AddMoney();
  EXPECT_EQ(pile->childCount(), 0);
  EXPECT_EQ(collect->childCount(), 15);
  EXPECT_EQ(info.curCount, 0);
  EXPECT_EQ(info.OffsetGold(), 0);
  ADMgr::Instance().autoInUse = false;
}

TEST(DamSceneTest, ACollectedPileGoesLayerByLayerFromTheTopWithACoinBurstEach) {
  GameHarness game;
  SaveOpenFloors(1, 1, 12);
  game.Restart();
  DamItemView& view = FloorView(0);
  for (int i = 0; i < 14; ++i) view.AddMoney();  // 42 bills: layers of 15, 15 and 12
  Transform* collect = At(view.ItemGO(), "Collect");
  std::vector<GameObject*> bills;
  // Held by pointer, because collecting moves the bills to another parent and then to the pool.
  for (Transform* bill : Children(At(view.ItemGO(), "Dollar"))) bills.push_back(bill->gameObject());
  const float moneyY = At(view.ItemGO(), "Money")->position().y;

  Send::SendMsg(SendType::CollectOffsetGold);
  EXPECT_EQ(collect->childCount(), 42);
  std::vector<int> left;
  std::set<float> bursts;
  for (int frame = 0; frame < 30; ++frame) {
    game.Step();
    // Notes the count only when it changes. The top layer of 12 goes first, leaving 30, then 15
    // go, then the last 15.
    if (left.empty() || left.back() != collect->childCount()) left.push_back(collect->childCount());
    for (GameObject* burst : ActiveInPool("Gold coin man(Clone)")) {
      // Turns a burst's height above the money point into a layer number: 0.3 / 0.15 = 2. The set
      // counts a burst once although it is seen for several frames.
      bursts.insert(std::round((burst->transform()->position().y - moneyY) / 0.15f));
    }
  }
  EXPECT_EQ(left, (std::vector<int>{42, 30, 15, 0}));
  EXPECT_EQ(bursts, (std::set<float>{0, 1, 2}));
  for (GameObject* bill : bills) EXPECT_TRUE(InPool(bill));
  // The bursts last longer than the bills but return to the pool as well.
  game.RunSeconds(1);
  EXPECT_TRUE(ActiveInPool("Gold coin man(Clone)").empty());
}

TEST(DamSceneTest, APrestigeShowsItsOwnModelWhereTheWorldHasThem) {
  GameHarness game;
  SaveOpenFloors(1, 1, 25);
  game.Restart();
  CurrencyMgr::Instance().AddCoin(1e9);
  Transform* models = At(FloorView(0).ItemGO(), "ModelRoot");
  EXPECT_TRUE(Shown(models->GetChild(0)));
  CurFloor(0).PrestigeUpgrade();
  ASSERT_EQ(CurFloor(0).PrestigeLv(), 1);
  // The index under ModelRoot is the prestige level, and exactly one of the six is shown.
  for (int m = 0; m < 6; ++m) EXPECT_EQ(Shown(models->GetChild(m)), m == 1) << m;
  // At level 25 step model 2 was up; after the prestige the new model begins at step 0 again.
  Transform* step = models->GetChild(1)->Find("Model/Step0");
  EXPECT_TRUE(Shown(step));
  // Gate 0 of the new model opens with the usual 0.3 s movement instead of standing open at once.
  game.RunSeconds(0.35);
  const std::vector<float> rest = TemplateBoardHeights("Prefab/Dam/Normal_RE/Dam_Normal_RE1", "Model", 0);
  EXPECT_NEAR(LocalY(step->Find("BoardRoot")->GetChild(0)), rest[0] - RefGate::GetHeight(0), 1e-5);

  // A kind of world without prestige models keeps its own.
  SaveOpenFloors(4, 1, 25);
  RestartIn(game, 4);
  CurrencyMgr::Instance().AddCoin(1e30);
  CurFloor(0).PrestigeUpgrade();
  ASSERT_EQ(CurFloor(0).PrestigeLv(), 1);
  models = At(FloorView(0).ItemGO(), "ModelRoot");
  // The prestige level rises all the same, but there is just one model to show.
  ASSERT_EQ(models->childCount(), 1);
  EXPECT_TRUE(Shown(models->GetChild(0)));
}

TEST(DamSceneTest, EveryPayoutShowsItsGainTextOverTheFloor) {
  GameHarness game;
  SaveOpenFloors(1, 1, 1);
  game.Restart();
  EXPECT_TRUE(ActiveInPool("coinCount(Clone)").empty());
  // Slightly more than one production period, so that a single payout has happened.
  game.RunSeconds(CurFloor(0).productTime + 0.05);
  const auto texts = ActiveInPool("coinCount(Clone)");
  ASSERT_EQ(texts.size(), 1u);
  test::ExpectNear(texts[0]->transform()->position(), At(FloorView(0).ItemGO(), "MoneyPoint")->position());
  // The text is gone within 1.1 s and its object is back in the pool.
  game.RunSeconds(1.1);
  EXPECT_TRUE(InPool(texts[0]));

  // The text is the floor's gain over its prestige multiple, with the multiple in red and the
  // double-gain mark on a second line, at half scale.
  struct Case {
    int prestige;
    bool doubleGain;
    const char* text;
  };
  // At prestige 1 a gain of 80 is written as 80 / 4 = 20 with X4 beside it, so the first line
  // reads the same in all four cases.
  for (const Case& c : {Case{0, false, "+20"}, Case{1, false, "+20\n<color=#FF4B4BFF>X4</color> "},
                        Case{0, true, "+20\nX2"}, Case{1, true, "+20\n<color=#FF4B4BFF>X4</color> X2"}}) {
    SaveOpenFloors(1, 1, 1, c.prestige);
    game.Restart();
    if (c.doubleGain) Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
    game.RunSeconds(CurFloor(0).productTime + 0.05);
    const auto shown = ActiveInPool("coinCount(Clone)");
    ASSERT_EQ(shown.size(), 1u) << c.text;
    const auto* gain = shown[0]->GetComponent<GainProxy>();
    EXPECT_EQ(gain->txtGain->text, c.text);
    EXPECT_EQ(shown[0]->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    // The boost is ended before the next case, which may expect a text without its mark.
    if (c.doubleGain) Send::SendMsg(SendType::UseAD, {false, ADType::DoubleGain});
    // Lets this text return to the pool, as the next case expects to find exactly one.
    game.RunSeconds(1.1);
  }
}

TEST(DamSceneTest, TheFourthFloorOfAnAutumnWorldCarriesTheOtherRailing) {
  GameHarness game;
  SaveOpenFloors(6, 5, 1);
  RestartIn(game, 6);
  for (int i = 0; i < 5; ++i) {
    Transform* railing = At(FloorView(i).ItemGO(), "ModelRoot/ModelBG/BG");
    // Floors count from 0, so index 3 is the fourth. Exactly one of the two railings is shown on
    // each floor.
    EXPECT_EQ(Shown(railing->GetChild(0)), i == 3) << i;
    EXPECT_EQ(Shown(railing->GetChild(1)), i != 3) << i;
  }
}

}  // namespace
}  // namespace rw
