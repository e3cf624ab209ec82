// The people spawner around a world change: tourists come to an open tower of a lock world on their
// interval, and while the screen is dark over the world being left nobody is sent into it, whatever
// asks for it, until the next scene is ready.
#include <gtest/gtest.h>

#include "actors/PeopleMgr.h"
#include "actors/people/PhotoManProxy.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "scene/SceneTestSupport.h"

namespace rw {
namespace {

using test::GameHarness;
using test::SaveOpenFloors;

PeopleMgr& People() { return PeopleMgr::Instance(); }

TEST(PeopleSpawnTest, TouristsComeToAnOpenTowerAndNobodyIsSentIntoAWorldBeingLeft) {
  GameHarness game;
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 2);
  LocalSave::SetInt("CUR_WORLD_ID", 2);
  LocalSave::SetString("Port_2_UNLOCK_STATE", "Unlock");
  game.Restart();
  ASSERT_TRUE(People().canCreatePhotoPeople);
  EXPECT_FALSE(People().canCreateDamPeople);
  game.RunSeconds(7.1);
  ASSERT_FALSE(People().photoManList.empty());
  const PhotoManProxy& tourist = *People().photoManList[0];
  EXPECT_EQ(tourist.transform()->parent(), People().photoPeopleRoot.get());
  // Its walk-in path has one point: it went straight on to the entrance of its reserved level.
  EXPECT_GE(tourist.level, 0);
  EXPECT_GE(tourist.index, 0);

  // The screen darkens: the tourists go, and a freed viewing place sends nobody in.
  Send::SendMsg(SendType::RecycleAllPeople);
  EXPECT_TRUE(People().photoManList.empty());
  Send::SendMsg(SendType::CheckCreatePhotoPeople, {true});
  Send::SendMsg(SendType::UnlockPort);
  game.RunSeconds(8);
  EXPECT_TRUE(People().photoManList.empty());
  EXPECT_EQ(People().photoPeopleRoot->childCount(), 0);

  // The scene is ready again: they come back.
  Send::SendMsg(SendType::ChangeFinish);
  game.RunSeconds(7.1);
  EXPECT_FALSE(People().photoManList.empty());
}

TEST(PeopleSpawnTest, AFloorOpenedUnderTheFadeSendsNoCarrierIntoTheWorldBeingLeft) {
  GameHarness game;
  SaveOpenFloors(1, 2, 10);
  game.Restart();
  ASSERT_TRUE(People().canCreateDamPeople);
  Send::SendMsg(SendType::RecycleAllPeople);
  Send::SendMsg(SendType::UnlockDam, {2, 1, true});
  EXPECT_FALSE(People().canCreateDamPeople);
  game.RunSeconds(8);
  EXPECT_TRUE(People().damPeopleList.empty());
  EXPECT_EQ(People().damPeopleRoot->childCount(), 0);
  Send::SendMsg(SendType::ChangeFinish);
  game.RunSeconds(7.1);
  EXPECT_FALSE(People().damPeopleList.empty());
}

}  // namespace
}  // namespace rw
