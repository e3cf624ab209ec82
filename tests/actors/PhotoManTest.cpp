// The photo tourists of the lock world's tower in the running game: the walk up to a reserved
// viewing place, forty seconds of photos with a flash every ten, one port gain paid on leaving and
// the place freed, the walk out into the pool; and a tourist taken away mid-visit by a world
// change, who pays nothing and whose place is free when the world is entered again.
#include <gtest/gtest.h>

#include <functional>

#include "actors/PeopleMgr.h"
#include "actors/people/PhotoManProxy.h"
#include "facilities/port/PortInfo.h"
#include "framework/LocalSave.h"
#include "scene/SceneTestSupport.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::Vector3;
using test::GameHarness;

constexpr int kLock = 2;
constexpr double kFrame = 1.0 / 60.0;

PortInfo& Tower() { return *WorldMgr::Instance().GetWorld(kLock)->portInfo; }

int FreePlaces() {
  int free = 0;
  for (const auto& storey : Tower().canUseList) {
    for (bool place : storey) free += place ? 1 : 0;
  }
  return free;
}

class PhotoManTest : public ::testing::Test {
 protected:
  PhotoManTest() {
    // The start world earns, so that the bar's arrows lead back and forth.
    test::SaveOpenFloors(1, 1, 1);
    test::SaveOpenFloors(kLock, 2, 5);
    LocalSave::SetString("Port_2_UNLOCK_STATE", "Unlock");
    test::RestartIn(game, kLock);
    // The tower earns as its world did when it was bought.
    Tower().SetSecondIncome(1000);
  }

  // Runs frames until `done` holds, at most `seconds`; answers the seconds run.
  double RunUntil(const std::function<bool()>& done, double seconds) {
    double run = 0;
    while (!done() && run < seconds) {
      game.Step();
      run += kFrame;
    }
    return run;
  }

  // The first tourist sent; no other one is sent while it is followed.
  PhotoManProxy* FirstTourist() {
    PeopleMgr& people = PeopleMgr::Instance();
    RunUntil([&] { return !people.photoManList.empty(); }, 7.5);
    if (people.photoManList.empty()) return nullptr;
    people.canCreatePhotoPeople = false;
    return people.photoManList[0].get();
  }

  GameHarness game;
};

TEST_F(PhotoManTest, ATouristClimbsTakesPhotosForFortySecondsAndPaysOnceOnLeaving) {
  const int places = FreePlaces();
  PhotoManProxy* tourist = FirstTourist();
  ASSERT_NE(tourist, nullptr);
  ASSERT_GE(tourist->level, 0);
  ASSERT_GE(tourist->index, 0);
  EXPECT_EQ(FreePlaces(), places - 1);
  ASSERT_NE(tourist->viewPoint.get(), nullptr);
  EXPECT_FALSE(tourist->photoFX->activeSelf());

  // A walk-in path of one point sends it straight to its level's entrance; from there it walks at
  // one unit a second by the middle point to its place.
  const Vector3 out = tourist->outPoint->position();
  const Vector3 mid = tourist->midPoint->position();
  const Vector3 view = tourist->viewPoint->position();
  const double walk = Vector3::Distance(out, mid) + Vector3::Distance(mid, view);
  const double climbed = RunUntil([&] { return tourist->canCountView(); }, walk + 1);
  ASSERT_TRUE(tourist->canCountView());
  EXPECT_NEAR(climbed, walk, 3 * kFrame);
  test::ExpectNear(tourist->transform()->position(), view);
  EXPECT_TRUE(tourist->anim->GetBool("Photo"));

  // A flash every ten seconds, gone again before the next.
  game.ClearMessages();
  int flashes = 0;
  bool lit = false;
  for (double t = 0; t < 35; t += kFrame) {
    game.Step();
    const bool now = tourist->photoFX->activeSelf();
    if (now && !lit) ++flashes;
    lit = now;
  }
  EXPECT_EQ(flashes, 3);
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 0);

  // Forty seconds after arriving it leaves: one port gain into the tower, its place freed.
  const double gold = Tower().PortGold();
  RunUntil([&] { return game.CountOf(SendType::PortGainOnce) > 0; }, 6);
  const double gain = WorldMgr::Instance().GetPortGain();
  EXPECT_FALSE(tourist->canCountView());
  EXPECT_FALSE(tourist->anim->GetBool("Photo"));
  EXPECT_GT(gain, 0);
  EXPECT_NEAR(Tower().PortGold() - gold, gain, gain * 1e-3);
  const auto released = game.MessagesOf(SendType::ReleaseUseTower);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(ArgAt<int>(released[0].args, 0), tourist->level);
  EXPECT_EQ(ArgAt<int>(released[0].args, 1), tourist->index);
  EXPECT_EQ(FreePlaces(), places);

  // It walks back down to the entrance and, its walk-out path having one point, into the pool,
  // paying nothing more.
  const double down = Vector3::Distance(view, mid) + Vector3::Distance(mid, out);
  const double left = RunUntil([&] { return !tourist->gameObject()->activeSelf(); }, down + 1);
  EXPECT_NEAR(left, down, 3 * kFrame);
  EXPECT_TRUE(test::InPool(tourist->gameObject()));
  EXPECT_FALSE(tourist->photoFX->activeSelf());
  game.RunSeconds(5);
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 1);
  EXPECT_EQ(game.CountOf(SendType::ReleaseUseTower), 1);
}

TEST_F(PhotoManTest, ATouristTakenAwayMidVisitPaysNothingAndItsPlaceIsFreeOnReturn) {
  const int places = FreePlaces();
  PhotoManProxy* tourist = FirstTourist();
  ASSERT_NE(tourist, nullptr);
  RunUntil([&] { return tourist->canCountView(); }, 20);
  ASSERT_TRUE(tourist->canCountView());
  game.RunSeconds(20);
  ASSERT_EQ(FreePlaces(), places - 1);

  game.ClearMessages();
  ASSERT_TRUE(game.Tap("MainWindow/Root/Bottom/btnPre"));
  game.RunSeconds(3);
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), 1);
  EXPECT_TRUE(test::InPool(tourist->gameObject()));
  EXPECT_FALSE(tourist->canCountView());
  EXPECT_FALSE(tourist->photoFX->activeSelf());
  game.RunSeconds(40);
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 0);
  EXPECT_EQ(game.CountOf(SendType::ReleaseUseTower), 0);

  // Back in the lock world, before the next tourist is sent: every place is free.
  game.ClearMessages();
  ASSERT_TRUE(game.Tap("MainWindow/Root/Bottom/btnNext"));
  RunUntil([&] { return game.CountOf(SendType::ChangeFinish) > 0; }, 5);
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), kLock);
  EXPECT_TRUE(PeopleMgr::Instance().photoManList.empty());
  EXPECT_EQ(FreePlaces(), places);
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 0);
}

TEST_F(PhotoManTest, APlaceTheSceneLacksSendsTheTouristBackAndFreesThePlace) {
  const int places = FreePlaces();
  PhotoManProxy* tourist = FirstTourist();
  ASSERT_NE(tourist, nullptr);
  ASSERT_EQ(FreePlaces(), places - 1);
  game.log().Clear();
  tourist->SetRoot(tourist->enterRoot.get(), tourist->exitRoot.get(), tourist->outPoint.get(),
                   tourist->midPoint.get(), nullptr, tourist->level, tourist->index);
  EXPECT_EQ(test::ErrorCount(game.log()), 1);
  EXPECT_TRUE(test::InPool(tourist->gameObject()));
  EXPECT_EQ(FreePlaces(), places);
  game.RunSeconds(1);
  EXPECT_EQ(test::ErrorCount(game.log()), 1);
}

}  // namespace
}  // namespace rw
