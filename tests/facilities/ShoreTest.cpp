// The shore areas in the booted game: which areas show for the open floors, what the build workers
// and the utility vehicle are given to harvest, regrowth, the sand digger, and world changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/SandProxy.h"
#include "engine/scene/Scene.h"
#include "facilities/shore/ResourceStone.h"
#include "facilities/shore/ResourceTree.h"
#include "facilities/shore/SandMachineProxy.h"
#include "facilities/shore/TreeView.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "harness/BuildWorkers.h"
#include "harness/GameHarness.h"
#include "world/WorldMgr.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using engine::Transform;
using engine::Vector3;
using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

TreeView& Shore() { return WorldViewMgr::Instance().View()->Tree(); }
TreeItemView& Area(int index) { return *Shore().GetItemView(index); }

// Which of the five areas stand in the scene.
std::vector<bool> ShownAreas() {
  std::vector<bool> shown;
  for (int i = 0; i < TreeView::kAreaCount; ++i) {
    const engine::GameObject* area = Area(i).ItemGO();
    shown.push_back(area != nullptr && area->activeInHierarchy());
  }
  return shown;
}

bool LadderShown() {
  const Transform* ladder = Shore().ItemGO()->transform()->Find("Shore_Ladder");
  return ladder != nullptr && ladder->gameObject()->activeSelf();
}

// Starts a store in world `worldID` with its first `open` floors open.
void StartIn(GameHarness& game, int worldID, int open) {
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", worldID);
  LocalSave::SetInt("CUR_WORLD_ID", worldID);
  for (int i = 0; i < open; ++i) {
    LocalSave::SetString("Bam_" + std::to_string(worldID) + "_" + std::to_string(i) + "_UNLOCK_STATE",
                         "Unlock");
    LocalSave::SetInt("Bam_" + std::to_string(worldID) + "_" + std::to_string(i) + "_FLOOR_LEVEL", 1);
  }
  game.Restart();
}

// Opens floors 0 to `index` - 1 of the current world and buys floor `index`, which then waits for
// its pieces.
void BuyFloor(int index) {
  const int world = Worlds().CurWorldID();
  Floor(world, 0).TryUnlock();
  for (int i = 1; i < index; ++i) Floor(world, i).Unlock();
  DamItemInfo& floor = Floor(world, index);
  Wallet().SetGold(floor.GetUnlockCost(-1));
  floor.TryUnlock();
  ASSERT_EQ(floor.State(), UnlockState::WaitCount);
}

TEST(ShoreTest, TheAreasOfTheFloorsStillToOpenStandAtTheirPoints) {
  struct Case {
    int worldID;
    int open;
    std::vector<bool> shown;
    bool ladder;
  };
  const Case cases[] = {
      {1, 0, {true, true, true, true, true}, false},
      {1, 2, {false, false, true, true, true}, false},
      {1, 5, {false, false, false, false, false}, true},
      // A lock world shows the area of the next floor only.
      {2, 0, {true, false, false, false, false}, false},
      {2, 2, {false, false, true, false, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.worldID) + ", open " + std::to_string(c.open));
    GameHarness game;
    StartIn(game, c.worldID, c.open);
    game.Step();
    EXPECT_EQ(ShownAreas(), c.shown);
    EXPECT_EQ(LadderShown(), c.ladder);
    const Transform* points = Shore().ItemGO()->transform()->Find("PointRoot");
    const std::string kind = EnumName(Worlds().GetWorldType());
    for (int i = 0; i < TreeView::kAreaCount; ++i) {
      if (i < c.open) {
        // An open floor's area is given back whole: nothing of it stays bound.
        EXPECT_EQ(Area(i).ItemGO(), nullptr);
        EXPECT_TRUE(Area(i).TreeList().empty());
        continue;
      }
      // A lock world keeps the later floors' areas bound but hidden.
      EXPECT_EQ(Area(i).ItemGO()->name(), "Shore_" + std::to_string(i) + "_" + kind + "(Clone)");
      EXPECT_EQ(Area(i).ItemGO()->transform()->position(), points->GetChild(i)->position());
    }
  }
}

TEST(ShoreTest, OpeningFloorsInPlayClearsTheirAreasAndTheLastOneShowsTheLadder) {
  GameHarness game;
  Floor(1, 0).TryUnlock();
  EXPECT_EQ(ShownAreas(), (std::vector<bool>{false, true, true, true, true}));
  for (int i = 1; i < 5; ++i) Floor(1, i).Unlock();
  EXPECT_EQ(ShownAreas(), std::vector<bool>(5, false));
  EXPECT_TRUE(LadderShown());
}

TEST(ShoreTest, WorkersAreGivenLastingTreesInOrderThenRegrowingOnesAndNoneWhenAllAreTaken) {
  GameHarness game;
  test::DismissBuildWorkers();  // the test asks in their place
  BuyFloor(2);
  // As a worker asks: take the answer and mark it chosen.
  auto choose = [](BuildItemType type) -> ResourceProxy* {
    ResourceProxy* target = WorldViewMgr::Instance().GetTargetTree(2, type);
    if (target != nullptr) target->isSelected = true;
    return target;
  };
  const std::vector<ResourceTree*>& trees = Area(2).TreeList();
  ASSERT_EQ(trees.size(), 6u);
  std::vector<ResourceProxy*> lasting;
  for (ResourceTree* tree : trees) {
    if (!tree->canRelife) lasting.push_back(tree);
  }
  ASSERT_EQ(lasting.size(), 3u);
  for (ResourceProxy* tree : lasting) EXPECT_EQ(choose(BuildItemType::Wood), tree);
  std::vector<ResourceProxy*> regrowing;
  for (int k = 0; k < 3; ++k) {
    ResourceProxy* tree = choose(BuildItemType::Wood);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->canRelife);
    EXPECT_EQ(std::count(regrowing.begin(), regrowing.end(), tree), 0);
    regrowing.push_back(tree);
  }
  EXPECT_EQ(choose(BuildItemType::Wood), nullptr);
  // A worker that gives its tree back leaves it to the next one.
  lasting[1]->isSelected = false;
  EXPECT_EQ(choose(BuildItemType::Wood), lasting[1]);
  EXPECT_EQ(choose(BuildItemType::Wood), nullptr);

  // Rocks: any free one, none when all are chosen or harvested.
  const std::vector<ResourceStone*>& rocks = Area(2).StoneList();
  ASSERT_EQ(rocks.size(), 3u);
  rocks[0]->Use();
  for (int k = 0; k < 2; ++k) {
    ResourceProxy* rock = choose(BuildItemType::Stone);
    ASSERT_NE(rock, nullptr);
    EXPECT_NE(rock, rocks[0]);
  }
  EXPECT_EQ(choose(BuildItemType::Stone), nullptr);
  // Sand comes from the digger, and an area without trees or rocks has none to give.
  EXPECT_EQ(choose(BuildItemType::Sand), nullptr);
  EXPECT_EQ(WorldViewMgr::Instance().GetTargetTree(1, BuildItemType::Stone), nullptr);
  EXPECT_EQ(WorldViewMgr::Instance().GetTargetTree(7, BuildItemType::Wood), nullptr);
}

TEST(ShoreTest, AHarvestedTreeShrinksAwayAndARegrowingOneStandsAgainAfterFiveSeconds) {
  GameHarness game;
  BuyFloor(2);
  const std::vector<ResourceTree*>& trees = Area(2).TreeList();
  ResourceTree* lasting = trees[0];
  ResourceTree* regrowing = trees[3];
  ASSERT_FALSE(lasting->canRelife);
  ASSERT_TRUE(regrowing->canRelife);
  lasting->isSelected = true;
  regrowing->isSelected = true;
  game.ClearMessages();
  lasting->Use();
  regrowing->Use();
  // Only a tree that does not regrow counts as cut for the floor.
  EXPECT_EQ(game.CountOf(SendType::AddUseTree), 1);
  EXPECT_EQ(Floor(1, 2).UseTree(), 1);
  EXPECT_FALSE(regrowing->isSelected);
  game.RunSeconds(1);
  EXPECT_EQ(regrowing->transform()->localScale(), Vector3::zero());
  EXPECT_TRUE(regrowing->isUsed);
  game.RunSeconds(4.5);
  EXPECT_FALSE(regrowing->isUsed);
  EXPECT_EQ(regrowing->transform()->localScale(), Vector3::one());
  EXPECT_TRUE(lasting->isUsed);
  EXPECT_EQ(lasting->transform()->localScale(), Vector3::zero());
  // The lasting tree stays cut; the regrown one is the only tree of its kind on offer again
  // once every other tree is taken.
  for (ResourceTree* tree : trees) {
    if (tree != regrowing && tree != lasting) tree->isSelected = true;
  }
  EXPECT_EQ(WorldViewMgr::Instance().GetTargetTree(2, BuildItemType::Wood), regrowing);
}

TEST(ShoreTest, ARegrowthCutShortByAWorldChangeStartsOverAtTheNextHarvest) {
  GameHarness game;
  Floor(1, 0).TryUnlock();
  ResourceTree* tree = Area(1).TreeList().back();
  ASSERT_TRUE(tree->canRelife);
  tree->Use();
  game.RunSeconds(3);
  Send::SendMsg(SendType::ChangeWorld, {true});
  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  // The pooled area comes back with the same resources.
  ASSERT_EQ(Area(1).TreeList().back(), tree);
  EXPECT_FALSE(tree->isUsed);
  tree->Use();
  game.RunSeconds(3);
  EXPECT_TRUE(tree->isUsed);
  game.RunSeconds(2.5);
  EXPECT_FALSE(tree->isUsed);
}

TEST(ShoreTest, TheFloorsSavedCutTreesShowAsCutWhenTheWorldIsEnteredAgain) {
  struct Case {
    int saved;
    int cut;
  };
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{9, 3}}) {
    SCOPED_TRACE(c.saved);
    GameHarness game;
    LocalSave::SetInt("Bam_1_3_USED_TREE", c.saved);
    game.Restart();
    game.Step();
    int cut = 0;
    for (ResourceTree* tree : Area(3).TreeList()) {
      if (!tree->isUsed) continue;
      EXPECT_FALSE(tree->canRelife);
      EXPECT_EQ(tree->transform()->localScale(), Vector3::zero());
      ++cut;
    }
    EXPECT_EQ(cut, c.cut);
    // The first ones in list order.
    for (int k = 0; k < c.cut; ++k) EXPECT_TRUE(Area(3).TreeList()[k]->isUsed);
  }
}

TEST(ShoreTest, TheDiggerOfTheFloorBeingBuiltPilesUpThirtyPortionsAndResumesWhenOneIsTaken) {
  GameHarness game;
  BuyFloor(2);
  for (int i = 0; i < TreeView::kAreaCount; ++i) {
    const SandMachineProxy* digger = Area(i).SandMachine();
    if (digger != nullptr) {
      EXPECT_EQ(digger->gameObject()->activeInHierarchy(), i == 2) << i;
    }
  }
  SandMachineProxy& digger = *Area(2).SandMachine();
  ASSERT_NE(WorldViewMgr::Instance().GetCutPeopleTakeSandPoint(2, 0), nullptr);
  ASSERT_NE(WorldViewMgr::Instance().GetBuildCarTakeSandPoint(2), nullptr);
  EXPECT_EQ(WorldViewMgr::Instance().GetBuildCarTakeSandPoint(0), nullptr);
  EXPECT_EQ(WorldViewMgr::Instance().GetCutPeopleTakeSandPoint(0, 0), nullptr);

  game.RunSeconds(3);
  EXPECT_GT(digger.curCount, 0);
  EXPECT_LE(digger.curCount + digger.offsetCount, 30);
  game.RunSeconds(30);
  EXPECT_EQ(digger.curCount, 30);
  EXPECT_EQ(digger.offsetCount, 0);
  EXPECT_TRUE(digger.CheckMax());
  const Transform* pile = digger.sandRoot.get();
  ASSERT_EQ(pile->childCount(), 30);
  EXPECT_EQ(pile->GetChild(6)->localPosition(), (Vector3{0, 0.1f, 0}));
  EXPECT_EQ(pile->GetChild(29)->localPosition(), (Vector3{0.26f, 0.4f, -0.28f}));
  game.RunSeconds(2);
  EXPECT_EQ(pile->childCount(), 30);

  // A worker takes the top portion away and it reaches him: the digger makes another.
  Transform* portion = digger.GetTakeSand();
  ASSERT_EQ(portion, pile->GetChild(29));
  portion->SetParent(WorldViewMgr::Instance().GetResourceRoot(), true);
  digger.TakeSand();
  EXPECT_FALSE(digger.CheckMax());
  game.RunSeconds(3);
  EXPECT_EQ(digger.curCount, 30);
  EXPECT_EQ(pile->childCount(), 30);
}

TEST(ShoreTest, ASandPortionSlidesAlongXThenZAndHopsOntoThePile) {
  GameHarness game;
  BuyFloor(2);
  SandMachineProxy& digger = *Area(2).SandMachine();
  game.RunSeconds(33);
  ASSERT_TRUE(digger.CheckMax());
  ASSERT_EQ(digger.offsetCount, 0);

  // Two units left of the belt's end and one behind it: 0.4 s along x, 0.2 s along z, a 0.3 s hop.
  engine::GameObject* portion = ObjectPool::Instance().Get("Tree", "Sand", nullptr, true);
  ASSERT_NE(portion, nullptr);
  const Vector3 finish = digger.finishPoint->position();
  portion->transform()->SetPosition(finish + Vector3{-2, 0, -1});
  ++digger.offsetCount;
  portion->GetComponent<SandProxy>()->MoveTo(digger.finishPoint.get(), digger.sandRoot.get(), &digger);

  game.Step(25);  // 0.42 s: done along x, on its way along z
  EXPECT_NEAR(portion->transform()->position().x, finish.x, 1e-4f);
  EXPECT_LT(portion->transform()->position().z, finish.z);
  game.Step(26);  // 0.85 s: in the air over the pile
  EXPECT_EQ(digger.curCount, 30);
  EXPECT_NE(portion->transform()->parent(), digger.sandRoot.get());
  game.Step(5);  // 0.93 s: landed and counted
  EXPECT_EQ(digger.curCount, 31);
  EXPECT_EQ(digger.offsetCount, 0);
  EXPECT_EQ(portion->transform()->parent(), digger.sandRoot.get());
  EXPECT_EQ(portion->transform()->localPosition(), SandMachineProxy::SandSlot(30));
}

TEST(ShoreTest, TheDiggerSplashesWhereItsDigAnimationDipsIn) {
  struct Case {
    int worldID;
    const char* splash;
  };
  for (const Case c : {Case{1, "WaterdropsB(Clone)"}, Case{7, "WaterdropsB_Magma(Clone)"}}) {
    SCOPED_TRACE(c.worldID);
    GameHarness game;
    StartIn(game, c.worldID, 0);
    BuyFloor(2);
    const Transform* point = Area(2).SandMachine()->fxPoint.get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(engine::Scene::Current().Find(c.splash), nullptr);
    game.RunSeconds(1.5);
    const engine::GameObject* splash = engine::Scene::Current().Find(c.splash);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->transform()->position(), point->position());
  }
}

TEST(ShoreTest, AFloorStartingConstructionStartsItsDigger) {
  GameHarness game;
  Floor(1, 0).TryUnlock();
  SandMachineProxy& digger = *Area(1).SandMachine();
  EXPECT_FALSE(digger.gameObject()->activeInHierarchy());
  game.ClearMessages();
  BuyFloor(1);
  EXPECT_EQ(game.CountOf(SendType::RefreshSandMachine), 1);
  EXPECT_TRUE(digger.gameObject()->activeInHierarchy());
}

TEST(ShoreTest, AWorldChangeGivesEveryAreaResourceAndPortionBackOnce) {
  GameHarness game;
  BuyFloor(2);
  game.RunSeconds(3);
  ResourceProxy* chosen = WorldViewMgr::Instance().GetTargetTree(3, BuildItemType::Wood);
  ASSERT_NE(chosen, nullptr);
  chosen->isSelected = true;
  Transform* carried = Area(2).SandMachine()->GetTakeSand();
  ASSERT_NE(carried, nullptr);
  carried->SetParent(WorldViewMgr::Instance().GetResourceRoot(), true);

  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  EXPECT_EQ(ShownAreas(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(WorldViewMgr::Instance().GetResourceRoot()->childCount(), 0);
  EXPECT_FALSE(carried->gameObject()->activeSelf());
  // Every area object of the world left is idle in the pool once: two takes give two objects.
  for (int i = 0; i < TreeView::kAreaCount; ++i) {
    const std::string name = TreeView::AreaTemplate(i, WorldType::Normal);
    engine::GameObject* first = ObjectPool::Instance().Get("Shore", name, false);
    engine::GameObject* second = ObjectPool::Instance().Get("Shore", name, false);
    EXPECT_NE(first, second) << name;
    ObjectPool::Instance().Recycle(first, true);
    ObjectPool::Instance().Recycle(second, true);
  }

  Send::SendMsg(SendType::ChangeWorld, {false});
  ASSERT_EQ(Worlds().CurWorldID(), 1);
  const SandMachineProxy& digger = *Area(2).SandMachine();
  EXPECT_EQ(digger.curCount + digger.offsetCount, 0);
  EXPECT_EQ(digger.sandRoot->childCount(), 0);
  EXPECT_EQ(digger.createPoint->childCount(), 0);
  game.Step();
  EXPECT_EQ(ShownAreas(), (std::vector<bool>{false, false, true, true, true}));
  // Back in the world, nothing is still chosen, harvested or piled from before.
  for (int i = 2; i < TreeView::kAreaCount; ++i) {
    for (ResourceTree* tree : Area(i).TreeList()) EXPECT_FALSE(tree->isSelected || tree->isUsed);
    for (ResourceStone* rock : Area(i).StoneList()) EXPECT_FALSE(rock->isSelected || rock->isUsed);
  }
  const Transform* areas = Shore().ItemGO()->transform()->Find("TreeRoot");
  EXPECT_EQ(areas->childCount(), 3);
}

}  // namespace
}  // namespace rw
