// The pier's fishing boats, driven through the game from its shipped data.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/boats/BoatProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "facilities/port/PortMgr.h"
#include "framework/LocalSave.h"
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
using Trip = FishingState;

// These helpers look things up at each call, so after a world change they answer for the world now
// shown, while a pointer kept from before still means the old object.
PortView& Pier() { return WorldViewMgr::Instance().View()->Port(); }
PortInfo& CurPort() { return *Worlds().curWorld->portInfo; }
BoatProxy* Boat(int dock) { return Pier().Dock(dock).GetBoatProxy(); }
// Boxes that have landed hang under the board root; those still flying hang under the other root
// until they land.
Transform* Board(int dock) { return WorldViewMgr::Instance().GetBoardBoxRoot(dock); }
Transform* InAir(int dock) { return WorldViewMgr::Instance().GetOtherBoxRoot(dock); }

class PortBoatTest : public ::testing::Test {
 protected:
  // Opens two floors of the current world, then sets the gold to exactly the port's price before
  // buying. A failed ASSERT leaves only this helper, and the calling test runs on.
  void BuyPort() {
    for (int i = 0; i < 2; ++i) Floor(Worlds().CurWorldID(), i).Unlock();
    Wallet().SetGold(CurPort().GetUnlockCost());
    CurPort().TryUnlock();
    ASSERT_TRUE(CurPort().CheckPortUnlock());
  }
  // Buys upgrades until the count value reaches `count`, and nothing if it is already there. A
  // refused upgrade fails the ASSERT and so also ends the loop.
  void BuyBoats(int count) {
    Wallet().SetDiamond(1000);
    while (PortMgr::Instance().GetValue(Worlds().CurWorldID(), BoatUpgradeType::Count) < count) {
      ASSERT_TRUE(PortMgr::Instance().GetItem(Worlds().CurWorldID(), BoatUpgradeType::Count)->TryUpgrade());
    }
  }
  // Frames until `done` holds, at most `seconds` of play; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }
  // Like RunUntil, but answers how many frames it took so that a duration can be checked. A result
  // at the limit can mean that the condition never held.
  int Frames(const std::function<bool()>& done, double seconds) {
    int frames = 0;
    for (; frames < seconds * 60 && !done(); ++frames) game.Step();
    return frames;
  }

  GameHarness game;
};

// Follows one whole trip of dock 0 in order: sailing out, fishing, sailing back, unloading, and
// the start of the next trip. Each stage begins where the last wait ended, so the waits cannot be
// reordered.
TEST_F(PortBoatTest, ABoatFishesFiveSecondsSailsBackUnloadsEveryBoxAndPaysOnce) {
  BuyPort();
  BoatProxy* boat = Boat(0);
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(boat->State(), BoatState::Fishing);
  const Transform* deck = boat->boxRoot.get();
  const GameObject* bar = boat->fishingUI.get();
  ASSERT_TRUE(deck != nullptr && bar != nullptr);
  // The expected berth comes from the scene, not from the boat, so that the arrival check below
  // does not rest on the boat's own target.
  const Vector3 berth = Pier().ItemGO()->transform()->Find("PortRoot")->GetChild(0)->GetChild(1)->position();

  ASSERT_TRUE(RunUntil([&] { return boat->TripState() == Trip::MoveToFishing; }, 1));
  // Read while the boat is under way, to compare with the place where it later stops. The test
  // asks only that the point lies in the fishing rectangle, not where in it.
  const Vector3 spot = boat->targetPos;
  EXPECT_TRUE(spot.x >= -1.9f && spot.x <= 11 && spot.z >= 13.6f && spot.z <= 21.3f);
  ASSERT_TRUE(RunUntil([&] { return boat->TripState() == Trip::Fishing; }, 30));
  EXPECT_LE(Vector3::Distance(boat->transform()->position(), spot), boat->arriveDis);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_TRUE(boat->anim->GetBool("Work"));

  // Five seconds of fishing fill the bar and pile twelve boxes on deck, three to a layer.
  game.RunSeconds(2.5);
  // 2.5 of 5 seconds is half a bar; the tolerance of 0.02 allows a tenth of a second, or 6 frames.
  EXPECT_NEAR(boat->imgFill->fillAmount(), 0.5f, 0.02f);
  // Counts the rest of the fishing time, which must be the other 2.5 seconds to within 3 frames.
  const int fished = Frames([&] { return boat->TripState() != Trip::Fishing; }, 10);
  EXPECT_NEAR(fished / 60.0, 2.5, 0.05);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(boat->anim->GetBool("Work"));
  ASSERT_EQ(deck->childCount(), boat->maxCount);
  // Both name and place follow from the index. Box 11 has 11 % 3 = 2 and 11 / 3 = 3, so it is a
  // Box_3 at x -0.2 and y 0.15, the last of the fourth layer.
  for (int i = 0; i < deck->childCount(); ++i) {
    SCOPED_TRACE(i);
    const Transform* box = deck->GetChild(i);
    EXPECT_EQ(box->name(), "Box_" + std::to_string(i % 3 + 1) + "(Clone)");
    EXPECT_EQ(box->localPosition(),
              (Vector3{static_cast<float>(i % 3) * -0.1f, static_cast<float>(i / 3) * 0.05f, -0.05f}));
  }

  // Back at its berth it flies a box every tenth of a second onto the board, then pays once.
  game.ClearMessages();
  ASSERT_TRUE(RunUntil([&] { return boat->TripState() == Trip::Submit; }, 30));
  EXPECT_LE(Vector3::Distance(boat->transform()->position(), berth), boat->arriveDis);
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 0);
  // Gold and bundles are read after mooring and before the payment, so the differences below
  // belong to this trip alone. Twelve boxes at a tenth of a second take about 1.2 seconds, well
  // inside the 3 allowed.
  const double gold = CurPort().PortGold();
  const int bundles = CurPort().MoneyModelCount;
  ASSERT_TRUE(RunUntil([&] { return game.CountOf(SendType::PortGainOnce) > 0; }, 3));
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 1);
  EXPECT_EQ(CurPort().MoneyModelCount, bundles + 2);
  EXPECT_GT(CurPort().PortGold(), gold);
  // The payment can come while the last boxes are still in the air; half a second lets them land
  // before the board is counted.
  game.RunSeconds(0.5);
  // One message arrives per landed box, and its first argument is the dock.
  const auto landed = game.MessagesOf(SendType::RefreshBoardBox);
  ASSERT_EQ(landed.size(), 12u);
  for (const auto& message : landed) EXPECT_EQ(ArgAt<int>(message.args, 0), 0);
  EXPECT_EQ(Board(0)->childCount(), 12);
  EXPECT_EQ(InAir(0)->childCount(), 0);
  EXPECT_EQ(Board(0)->GetChild(11)->localPosition(), PortInfo::GetBoardBoxPos(11));
  EXPECT_EQ(Board(0)->GetChild(11)->localScale(), (Vector3{2, 2, 2}));
  // And out again on the next trip.
  EXPECT_EQ(boat->State(), BoatState::Fishing);
  EXPECT_EQ(boat->TripState(), Trip::MoveToFishing);
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 1);
}

// Three docks, three boats: each keeps to its own dock, brings its boxes to its own board and pays
// once a trip.
TEST_F(PortBoatTest, EachDockHasItsOwnBoatAndBoardAndEveryTripPaysOnce) {
  BuyPort();
  BuyBoats(PortInfo::MAX_PORT);
  std::vector<BoatProxy*> boats;
  for (int i = 0; i < PortInfo::MAX_PORT; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(Boat(i), nullptr);
    EXPECT_EQ(Boat(i)->boatIndex, i);
    boats.push_back(Boat(i));
  }
  std::vector<int> trips(boats.size(), 0);
  game.ClearMessages();
  // Sixty seconds of play, checked frame by frame. Comparing the states before and after each step
  // ties every payment to the very frame in which a boat leaves Submit; two boats finishing
  // together must bring two payments.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    for (std::size_t i = 0; i < boats.size(); ++i) {
      if (boats[i]->TripState() != Trip::Submit) continue;
      // Moored at its own dock while it unloads.
      EXPECT_LE(Vector3::Distance(boats[i]->transform()->position(),
                                  *WorldViewMgr::Instance().GetFishingPos(false, static_cast<int>(i))),
                boats[i]->arriveDis);
    }
    const int paidBefore = game.CountOf(SendType::PortGainOnce);
    std::vector<Trip> before;
    for (BoatProxy* boat : boats) before.push_back(boat->TripState());
    game.Step();
    int ended = 0;
    for (std::size_t i = 0; i < boats.size(); ++i) {
      if (before[i] == Trip::Submit && boats[i]->TripState() != Trip::Submit) {
        ++trips[i];
        ++ended;
      }
    }
    EXPECT_EQ(game.CountOf(SendType::PortGainOnce) - paidBefore, ended) << "frame " << frame;
  }
  int landed[PortInfo::MAX_PORT] = {};
  // Tallies the landings per dock since the messages were cleared, using the dock number in the
  // message.
  for (const auto& message : game.MessagesOf(SendType::RefreshBoardBox))
    ++landed[ArgAt<int>(message.args, 0)];
  for (int i = 0; i < PortInfo::MAX_PORT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(trips[i], 2);
    // A lower bound, because a boat may be halfway through unloading when the minute ends: two
    // full trips and five more boxes give 29, not 24.
    EXPECT_GE(landed[i], 12 * trips[i]);
    // The board stops growing at its limit while the landings go on, so 60 landed boxes would
    // still show as 54.
    EXPECT_EQ(Board(i)->childCount(), std::min(landed[i], PortInfo::BOARD_MAX_BOX));
    EXPECT_EQ(Board(i)->parent(), Pier().ItemGO()->transform()->Find("PortRoot")->GetChild(i));
  }
}

// A board that holds 54 boxes still gets every box of the trip, each gone on landing; and a deck
// emptied before the boat is back pays after one unloading step.
TEST_F(PortBoatTest, AFullBoardTakesNoMoreBoxesAndAnEmptyDeckPaysAtTheFirstStep) {
  BuyPort();
  BoatProxy* boat = Boat(0);
  // Fills the board straight from the pool, which saves playing the trips it would take to reach
  // the limit.
  for (int i = 0; i < PortInfo::BOARD_MAX_BOX; ++i)
    ObjectPool::Instance().Get("Item", "Box_1", Board(0), false);
  ASSERT_TRUE(RunUntil([&] { return boat->TripState() == Trip::BackToSubmit; }, 40));
  // Cleared while the boat is sailing home, so the counts below cover exactly one unloading.
  game.ClearMessages();
  ASSERT_TRUE(RunUntil([&] { return game.CountOf(SendType::PortGainOnce) > 0; }, 40));
  game.RunSeconds(0.5);
  EXPECT_EQ(game.CountOf(SendType::RefreshBoardBox), boat->maxCount);
  EXPECT_EQ(Board(0)->childCount(), PortInfo::BOARD_MAX_BOX);
  EXPECT_EQ(InAir(0)->childCount(), 0);
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 1);

  ASSERT_TRUE(RunUntil([&] { return boat->TripState() == Trip::BackToSubmit; }, 40));
  // Recycle takes the box off the deck, so child 0 is a different box on each pass. The loop ends
  // only because of that.
  while (boat->BoxCount() > 0) {
    boat->boxRoot->GetChild(0)->gameObject()->GetComponent<ItemFlyProxy>()->Recycle();
  }
  game.ClearMessages();
  ASSERT_TRUE(RunUntil([&] { return boat->TripState() == Trip::Submit; }, 40));
  // Counting starts at the first frame seen in Submit. For a period of a tenth of a second, 6
  // frames, the tolerance of one and a half frames accepts 5 to 7.
  const int frames = Frames([&] { return game.CountOf(SendType::PortGainOnce) > 0; }, 1);
  EXPECT_NEAR(frames / 60.0, BoatProxy::SUBMIT_PERIOD, 1.5 / 60);
  EXPECT_EQ(game.CountOf(SendType::RefreshBoardBox), 0);
}

// Leaving the world mid-trip stops every boat at its dock with nothing on deck or in the air, and
// pays nothing more; back in the world the boats start afresh from their docks.
TEST_F(PortBoatTest, LeavingTheWorldMidTripStopsTheBoatsAndPaysNothingMore) {
  // Saved before the restart so that the game starts with further worlds unlocked and the move to
  // world 2 below is possible.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 3);
  game.Restart();
  BuyPort();
  BuyBoats(2);
  BoatProxy* boat = Boat(0);
  // Taken before any frame is stepped after the purchase, while the boat still lies at its dock.
  const Vector3 home = boat->transform()->localPosition();
  // `after` is how long to play on once the state is reached, and `carries` whether boxes exist by
  // then. Half a second of sailing leaves the deck empty, 3 of 5 seconds of fishing have put some
  // on it, and 0.45 seconds of unloading spread them between deck, air and board.
  const struct {
    const char* when;
    Trip state;
    double after;
    bool carries;
  } moments[] = {
      {"sailing out", Trip::MoveToFishing, 0.5, false},
      {"fishing", Trip::Fishing, 3, true},
      {"unloading", Trip::Submit, 0.45, true},
  };
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.when);
    ASSERT_TRUE(RunUntil([&] { return boat->TripState() == moment.state; }, 60));
    game.RunSeconds(moment.after);
    GameObject* dock = Pier().Dock(0).ItemGO();
    // The boxes must be gathered before the world changes, since afterwards they hang under the
    // pool and could not be told from the others there.
    std::vector<GameObject*> boxes;
    for (Transform* root : {boat->boxRoot.get(), InAir(0), Board(0)})
      for (Transform* box : root->children()) boxes.push_back(box->gameObject());
    ASSERT_EQ(!boxes.empty(), moment.carries);

    // No frame is stepped between this message and the checks after it, so the boat must be
    // stopped and the boxes returned while the message is handled, not on a later update.
    Send::SendMsg(SendType::ChangeWorld, {true});
    ASSERT_EQ(Worlds().CurWorldID(), 2);
    EXPECT_EQ(boat->State(), BoatState::None);
    EXPECT_EQ(boat->BoxCount(), 0);
    EXPECT_EQ(boat->transform()->localPosition(), home);
    EXPECT_FALSE(boat->fishingUI->activeSelf());
    EXPECT_FALSE(boat->anim->GetBool("Work"));
    EXPECT_FALSE(dock->activeSelf());
    for (const GameObject* box : boxes) {
      EXPECT_FALSE(box->activeSelf());
      EXPECT_EQ(box->transform()->parent(), ObjectPool::Instance().PoolTrans());
    }
    game.ClearMessages();
    // World position this time: over the next 30 seconds the boat must not move, whether by itself
    // or with its parent.
    const Vector3 idle = boat->transform()->position();
    game.RunSeconds(30);
    EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 0);
    EXPECT_EQ(game.CountOf(SendType::RefreshBoardBox), 0);
    EXPECT_EQ(boat->transform()->position(), idle);
    for (const GameObject* box : boxes)
      EXPECT_EQ(box->transform()->parent(), ObjectPool::Instance().PoolTrans());

    Send::SendMsg(SendType::ChangeWorld, {false});
    ASSERT_EQ(Worlds().CurWorldID(), 1);
    // The boat is looked up again because the view may hold another one after the return. The next
    // moment in the table then starts from its fresh trip.
    boat = Boat(0);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->transform()->localPosition(), home);
    EXPECT_EQ(boat->BoxCount(), 0);
    EXPECT_EQ(boat->State(), BoatState::Fishing);
    // Still the first step of the trip, as no frame has run since the return.
    EXPECT_EQ(boat->TripState(), Trip::SetFishPos);
  }
}

// The reset comes 0.35 seconds into the unloading, when boxes are already flying or landed. Unlike
// a world change, it leaves the dock without its object, and the boat must be stopped as well so
// that the interrupted trip never pays.
TEST_F(PortBoatTest, AResetOfTheWorldsMidTripTakesTheBoatsAway) {
  BuyPort();
  BoatProxy* boat = Boat(0);
  ASSERT_TRUE(RunUntil([&] { return boat->TripState() == Trip::Submit; }, 60));
  game.RunSeconds(0.35);
  ASSERT_GT(InAir(0)->childCount() + Board(0)->childCount(), 0);
  Send::SendMsg(SendType::ResetWorld);
  EXPECT_EQ(Pier().Dock(0).ItemGO(), nullptr);
  EXPECT_EQ(boat->State(), BoatState::None);
  game.ClearMessages();
  game.RunSeconds(10);
  EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 0);
  EXPECT_EQ(game.CountOf(SendType::RefreshBoardBox), 0);
}

// Magma boats fish at the dock's own fixed point and carry the Magma box.
TEST_F(PortBoatTest, MagmaBoatsFishAtTheirFixedPointsWithTheirOwnBoxes) {
  // Both keys are saved before the restart, so the game comes up directly in world 7.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 7);
  LocalSave::SetInt("CUR_WORLD_ID", 7);
  game.Restart();
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Magma);
  BuyPort();
  BuyBoats(2);
  // The children of DigRoot are matched to the docks by index, so the target can be compared
  // exactly and not just with a range.
  const Transform* digs = Pier().ItemGO()->transform()->Find("DigRoot");
  for (int dock = 0; dock < 2; ++dock) {
    SCOPED_TRACE(dock);
    BoatProxy* boat = Boat(dock);
    ASSERT_TRUE(RunUntil([&] { return boat->TripState() == Trip::Fishing; }, 60));
    EXPECT_EQ(boat->targetPos, digs->GetChild(dock)->position());
    game.RunSeconds(1);
    // Twelve boxes in five seconds make about two in the first second, enough to show that the
    // boxes do not alternate between kinds.
    ASSERT_GT(boat->BoxCount(), 1);
    for (const Transform* box : boat->boxRoot->children()) EXPECT_EQ(box->name(), "Box_5(Clone)");
  }
}

// A trip to a point the water does not reach, or to a point the scene lacks, is logged once and the
// boat waits at its dock; nothing is paid.
TEST_F(PortBoatTest, ABoatThatCannotReachItsPointStopsAtItsDockAndSaysSoOnce) {
  // Both cases run on the same boat, in table order: the first moves the point of dock 0 out of
  // reach, the second removes all the points, including the moved one.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 7);
  LocalSave::SetInt("CUR_WORLD_ID", 7);
  game.Restart();
  BuyPort();
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"fishing point off the water",
       [] {
         Pier().ItemGO()->transform()->Find("DigRoot")->GetChild(0)->SetPosition({500, 0, 500});
       }},
      {"no fishing point",
       [this] {
         Transform* digs = Pier().ItemGO()->transform()->Find("DigRoot");
         for (Transform* dig : digs->children()) engine::GameObject::Destroy(dig->gameObject());
         // Lets a frame pass after the Destroy calls, before the boat is started again.
         game.Step();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoatProxy* boat = Boat(0);
    const Vector3 home = boat->transform()->localPosition();
    c.spoil();
    // The point is spoiled first and the boat then cleared and restarted, so that the new trip is
    // the one that meets the spoiled scene.
    boat->Clear();
    boat->StartMove(0);
    // Cleared after StartMove, so the one report counted below has to come from the frames that
    // follow.
    game.log().Clear();
    game.ClearMessages();
    game.RunSeconds(30);
    int said = 0;
    // Adds one for each record that mentions BoatProxy. Over 1800 frames, a boat that kept trying
    // and complaining would push the count far above 1.
    for (const auto& record : game.log().Records())
      said += record.message.find("BoatProxy") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(boat->State(), BoatState::None);
    EXPECT_EQ(boat->transform()->localPosition(), home);
    EXPECT_EQ(boat->BoxCount(), 0);
    EXPECT_EQ(game.CountOf(SendType::PortGainOnce), 0);
  }
}

}  // namespace
}  // namespace rw
