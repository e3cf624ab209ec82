/*
 * Drives the generators of a booted game through floor unlocks, purchases, restarts and world
 * changes, and compares the scene with the state of their infos. A generator has no object until
 * it is offered; the purchase then shows the object's "Unlock" child and the coil of the same
 * index. Objects come from the pool and go back to it when the world is left, while the infos live
 * on, so handlers must be gone and scales restored by then. Saved states are written to the store
 * first and take effect with RestartIn.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "scene/SceneTestSupport.h"
#include "world/DynamoInfo.h"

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

DynamoView& Generators() { return Scene().Dynamo(); }
// Resolves curWorld on each call, and at() throws for an index outside the list.
DynamoItemInfo& CurGenerator(int index) {
  return *WorldMgr::Instance().curWorld->dynamoInfo->infoList.at(index);
}
Transform* Coil(int k) { return At(Scene().ItemGO(), "Dynamo/Coil")->GetChild(k); }
// Null as long as the generator has not been offered or no world with generators is bound.
GameObject* GeneratorGO(int index) { return Generators().GetItemView(index)->ItemGO(); }

void SaveGenerator(int world, int index, const char* state) {
  LocalSave::SetString(engine::Format("Dynamo_{0}_{1}_UNLOCK_STATE", world, index), state);
}

// Sets the gold to exactly the price, replacing whatever was there, so earlier purchases cannot
// influence this one.
void Buy(DynamoItemInfo& generator) {
  CurrencyMgr::Instance().SetGold(generator.GetUnlockCost());
  generator.TryUnlock();
}

TEST(GeneratorSceneTest, OfferedGeneratorsStandInTheirRowAndTheBoughtOnesRunWithTheirCoil) {
  GameHarness game;
  EXPECT_EQ(Generators().ItemGO(), At(Scene().ItemGO(), "Dynamo")->gameObject());
  for (int k = 0; k < DynamoInfo::MAX_DYNAMO; ++k) {
    EXPECT_EQ(GeneratorGO(k), nullptr) << k;
    // The coils are part of the world's template and exist from the start, merely hidden, unlike
    // the generator objects.
    EXPECT_FALSE(Shown(Coil(k))) << k;
  }

  CurFloor(0).TryUnlock();
  CurFloor(1).Unlock();
  GameObject* first = GeneratorGO(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Dynamo_Normal(Clone)");
  EXPECT_EQ(first->transform()->parent(), At(Scene().ItemGO(), "Dynamo/DynamoRoot"));
  test::ExpectNear(first->transform()->localPosition(), Vector3::zero());
  EXPECT_FALSE(Shown(At(first, "Unlock")));
  EXPECT_FALSE(Shown(Coil(0)));

  Buy(CurGenerator(0));
  Transform* running = At(first, "Unlock");
  EXPECT_TRUE(Shown(running));
  // Read before any frame has run: the growth starts near 0. It is between 0.2 and 0.8 after 0.2 s
  // and complete after 0.5 s in total.
  EXPECT_LT(running->localScale().x, 0.05f);
  game.RunSeconds(0.2);
  EXPECT_GT(running->localScale().x, 0.2f);
  EXPECT_LT(running->localScale().x, 0.8f);
  game.RunSeconds(0.3);
  test::ExpectNear(running->localScale(), Vector3::one());
  EXPECT_TRUE(Shown(Coil(0)));
  EXPECT_FALSE(Shown(Coil(1)));
  // Generator 1 waits for the third floor, then takes the next place of the row.
  EXPECT_EQ(GeneratorGO(1), nullptr);
  CurFloor(2).Unlock();
  ASSERT_NE(GeneratorGO(1), nullptr);
  test::ExpectNear(GeneratorGO(1)->transform()->localPosition(), {DynamoInfo::X_DIS, 0, 0});
  EXPECT_FALSE(Shown(At(GeneratorGO(1), "Unlock")));
  Buy(CurGenerator(1));
  EXPECT_TRUE(Shown(Coil(1)));
  EXPECT_FALSE(Shown(Coil(2)));
}

// A world entered again, or booted from the store, shows its generators as they were saved, with
// the model of its own kind.
TEST(GeneratorSceneTest, ABootedWorldShowsItsSavedGeneratorsInTheModelOfItsKind) {
  struct Case {
    int world;
    const char* model;
  };
  // World 2 is left out because it is a lock world, whose scene binds no generators.
  for (const Case& c :
       {Case{1, "Dynamo_Normal(Clone)"}, Case{3, "Dynamo_Glacier(Clone)"}, Case{4, "Dynamo_Fantasy(Clone)"},
        Case{5, "Dynamo_Science(Clone)"}, Case{6, "Dynamo_Maple(Clone)"}, Case{7, "Dynamo_Magma(Clone)"}}) {
    SCOPED_TRACE(c.world);
    // A new harness for each case keeps one world's saved state out of the next.
    GameHarness game;
    SaveOpenFloors(c.world, 4, 1);
    SaveGenerator(c.world, 0, "Unlock");
    SaveGenerator(c.world, 1, "Unlock");
    SaveGenerator(c.world, 2, "WaitUnlock");
    RestartIn(game, c.world);
    for (int k = 0; k < DynamoInfo::MAX_DYNAMO; ++k) {
      GameObject* generator = GeneratorGO(k);
      ASSERT_NE(generator, nullptr) << k;
      EXPECT_EQ(generator->name(), c.model);
      test::ExpectNear(generator->transform()->localPosition(), {k * DynamoInfo::X_DIS, 0, 0});
      // Generators 0 and 1 are saved as bought and 2 as offered, so for k = 2 the object stands
      // but its running part and its coil stay hidden.
      EXPECT_EQ(Shown(At(generator, "Unlock")), k < 2) << k;
      // A boot does not replay the growth: the scale is already full, even on the hidden part of
      // the offered generator.
      test::ExpectNear(At(generator, "Unlock")->localScale(), Vector3::one());
      EXPECT_EQ(Shown(Coil(k)), k < 2) << k;
    }
  }
}

TEST(GeneratorSceneTest, LeavingTheWorldReturnsItsGeneratorsAndUnsubscribesEveryHandler) {
  GameHarness game;
  SaveOpenFloors(1, 3, 1);
  SaveGenerator(1, 0, "Unlock");
  SaveGenerator(1, 1, "WaitUnlock");
  // Booting in world 2 opens both worlds, so the test can step back to world 1 and later leave it
  // forwards again.
  RestartIn(game, 2);
  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), 1);
  DynamoInfo& generators = *WorldMgr::Instance().curWorld->dynamoInfo;
  GameObject* bought = GeneratorGO(0);
  GameObject* offered = GeneratorGO(1);
  ASSERT_NE(bought, nullptr);
  ASSERT_NE(offered, nullptr);
  // Bought in the middle of its growth, then left: it goes back to the pool at its full size.
  Buy(*generators.infoList[1]);
  // One frame leaves the growth barely begun. Clearing the view has to end it and restore the
  // scale, or the pool would hand out a shrunken object next time.
  game.Step();

  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  ASSERT_EQ(WorldMgr::Instance().GetWorldType(), WorldType::Ladder);
  EXPECT_EQ(Generators().Info(), nullptr);
  EXPECT_TRUE(InPool(bought));
  EXPECT_TRUE(InPool(offered));
  test::ExpectNear(At(offered, "Unlock")->localScale(), Vector3::one());
  // The infos stay alive with their world, so each of their callback lists has to be emptied when
  // the view lets go.
  EXPECT_TRUE(generators.createNewAction.empty());
  EXPECT_TRUE(generators.refreshCoilAction.empty());
  for (const auto& generator : generators.infoList) EXPECT_TRUE(generator->unlockAction.empty());
  for (int k = 0; k < DynamoInfo::MAX_DYNAMO; ++k) EXPECT_EQ(GeneratorGO(k), nullptr) << k;

  // Back again: the pooled objects serve the world as it now stands.
  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  ASSERT_NE(GeneratorGO(1), nullptr);
  // The purchase lives in the info, so it survives the trip even though the objects were given
  // back.
  EXPECT_TRUE(Shown(At(GeneratorGO(1), "Unlock")));
  EXPECT_TRUE(Shown(Coil(1)));
  EXPECT_EQ(GeneratorGO(2), nullptr);
}

}  // namespace
}  // namespace rw
