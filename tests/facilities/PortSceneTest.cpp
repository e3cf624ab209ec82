// The pier and the tower in the scene of the current world, driven through the game.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "facilities/port/PortMgr.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Drives the pier and the tower through the game and compares what the scene shows with the state
// of the port. Floors are opened first, which puts the port on offer, then the port and its boat
// levels are bought, and the views are expected to follow. Pier, tower and port are looked up anew
// on each call and follow the current world, so a test that needs the port of a world it leaves
// takes a reference beforehand. Tests set in another world write the save keys and then restart.
PortView& Pier() { return WorldViewMgr::Instance().View()->Port(); }
TowerView& Tower() { return WorldViewMgr::Instance().View()->Tower(); }
PortInfo& CurPort() { return *Worlds().curWorld->portInfo; }

// Reads the object's own active flag, not its parents'. A path that leads nowhere counts as not
// shown.
bool Shown(const GameObject* root, const char* path) {
  const Transform* found = root->transform()->Find(path);
  return found != nullptr && found->gameObject()->activeSelf();
}

// Counts active children instead of all children, because hidden diamonds may stay under the root.
int ShownDiamonds() {
  int shown = 0;
  for (const Transform* diamond : Pier().Look().DiamondRoot()->children())
    shown += diamond->gameObject()->activeSelf();
  return shown;
}

class PortSceneTest : public ::testing::Test {
 protected:
  void OpenFloors(int count) {
    for (int i = 0; i < count; ++i) Floor(Worlds().CurWorldID(), i).Unlock();
  }
  // Opening two floors puts the port on offer, and the wallet then gets exactly the price. A
  // failed assertion in here ends only this helper, not the test that called it.
  void BuyPort() {
    OpenFloors(2);
    Wallet().SetGold(CurPort().GetUnlockCost());
    CurPort().TryUnlock();
    ASSERT_TRUE(CurPort().CheckPortUnlock());
  }
  // Buys one level of the boat count, which adds one dock to a pier or one storey to a tower.
  void BuyCount() {
    Wallet().SetDiamond(1000);
    ASSERT_TRUE(PortMgr::Instance().GetItem(Worlds().CurWorldID(), BoatUpgradeType::Count)->TryUpgrade());
  }

  GameHarness game_;
};

TEST_F(PortSceneTest, APierShowsADockPerBoatLevelOnceBoughtAndThePileOfWhatWaits) {
  GameObject* pier = Pier().ItemGO();
  ASSERT_NE(pier, nullptr);
  Transform* docks = pier->transform()->Find("PortRoot");
  EXPECT_TRUE(Shown(pier, "Not built"));
  EXPECT_FALSE(Shown(pier, "UnlockBG"));
  OpenFloors(2);
  ASSERT_EQ(CurPort().State(), UnlockState::WaitUnlock);
  // Being on offer builds nothing yet; the first dock comes with the purchase.
  EXPECT_EQ(docks->childCount(), 0);

  BuyPort();
  EXPECT_FALSE(Shown(pier, "Not built"));
  EXPECT_TRUE(Shown(pier, "UnlockBG"));
  ASSERT_EQ(docks->childCount(), 1);
  EXPECT_EQ(docks->GetChild(0)->name(), "House wood_Normal(Clone)");
  BuyCount();
  ASSERT_EQ(docks->childCount(), 2);
  EXPECT_EQ(docks->GetChild(1)->localPosition(), (Vector3{0, 0, 2.25f}));
  // A boat moors at its dock's second child.
  EXPECT_EQ(Worlds().curWorld->GetWorldType(), WorldType::Normal);
  // With false the call gives the mooring place of a boat, with true a place to fish.
  EXPECT_EQ(WorldViewMgr::Instance().GetFishingPos(false, 1), docks->GetChild(1)->GetChild(1)->position());
  EXPECT_EQ(WorldViewMgr::Instance().GetFishingPos(false, 2), std::nullopt);  // no dock there yet
  // The fallback lies outside the range checked next, so a missing position fails there instead of
  // throwing.
  const Vector3 fishing = WorldViewMgr::Instance().GetFishingPos(true, 0).value_or(Vector3{-100, 0, 0});
  EXPECT_TRUE(fishing.x >= -1.9f && fishing.x <= 11 && fishing.z >= 13.6f && fishing.z <= 21.3f);
  EXPECT_EQ(fishing.y, pier->transform()->Find("BoatNav")->position().y);

  // Deliveries stack two bundles each, up to 200 shown.
  game_.RunSeconds(1);
  // 125 deliveries of two bundles make 250. The port keeps the full count while the pile stops at
  // its limit of 200.
  for (int i = 0; i < 125; ++i) Send::SendMsg(SendType::PortGainOnce);
  EXPECT_EQ(CurPort().MoneyModelCount, 250);
  Transform* pile = Pier().Look().MoneyRoot();
  EXPECT_EQ(pile->childCount(), PortInfo::PORT_MONEY_MAX);
  EXPECT_EQ(pile->GetChild(23)->localPosition(), PortInfo::GetMoneyPos(23));
  for (int i = 0; i < 3; ++i) CurPort().AddDiamond();
  EXPECT_EQ(ShownDiamonds(), 3);
  EXPECT_TRUE(Pier().Look().DiamondRoot()->GetChild(2)->gameObject()->activeSelf());

  // Boxes the boats brought lie in layers of nine on a board and go back to the pool on a collect.
  Transform* board = WorldViewMgr::Instance().GetBoardBoxRoot(1);
  ASSERT_NE(board, nullptr);
  // The boxes are put on the board straight from the pool, without a boat; the message then makes
  // the view lay them out.
  for (int i = 0; i < 10; ++i) ObjectPool::Instance().Get("Item", "Dollar", board, false);
  Send::SendMsg(SendType::RefreshBoardBox, {1});
  // Boxes 0 to 8 fill the first layer, so box 9 is the first of the second layer and lies one step
  // higher.
  EXPECT_EQ(board->GetChild(9)->localPosition(), PortInfo::GetBoardBoxPos(9));
  EXPECT_EQ(board->GetChild(9)->localPosition().y, 0.075f);
  // One collect has to clear all three: the boxes, the money pile and the diamonds.
  ASSERT_TRUE(CurPort().Collect());
  EXPECT_EQ(board->childCount(), 0);
  EXPECT_EQ(pile->childCount(), 0);
  EXPECT_EQ(ShownDiamonds(), 0);
}

TEST_F(PortSceneTest, BoatsOfAMagmaPortFishAtTheirFixedPoints) {
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 7);
  LocalSave::SetInt("CUR_WORLD_ID", 7);
  game_.Restart();
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Magma);
  const Transform* digs = Pier().ItemGO()->transform()->Find("DigRoot");
  // Compared for equality with the scene's own points, where the pier of the first world only
  // promises a place within an area.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(WorldViewMgr::Instance().GetFishingPos(true, i), digs->GetChild(i)->position());
}

TEST_F(PortSceneTest, OfferingThePortFliesTheCameraToItAndTheCameraThenWatchesItsCollectButton) {
  // Cleared before the floors open, so the single focus message counted below can only come from
  // the offer.
  game_.ClearMessages();
  OpenFloors(2);
  const auto focus = game_.MessagesOf(SendType::CameraFocusArea);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(ArgAt<Vector3>(focus[0].args, 0),
            Pier().ItemGO()->transform()->Find("CameraUnlockPoint")->position());
  EXPECT_TRUE(ArgAt<bool>(focus[0].args, 1));
  game_.RunSeconds(5.1);
  EXPECT_EQ(game_.CountOf(SendType::ChangeWaitLockUI), 1);

  // Bought, the port's collect button is watched every half second: it is on screen here.
  game_.ClearMessages();
  BuyPort();
  game_.RunSeconds(0.6);
  const Transform* button = WorldViewMgr::Instance().GetPortCollectBtn();
  ASSERT_NE(button, nullptr);
  // The focus follows whether the button is in view, so this has to hold before the focus is
  // checked.
  ASSERT_TRUE(CameraMgr::Instance().CheckInCamera(button->position()));
  EXPECT_TRUE(CameraMgr::Instance().focusPort());
  ASSERT_EQ(game_.CountOf(SendType::ChangePortFocus), 1);
  // The player looks at the dam's far side: the button leaves the screen.
  Send::SendMsg(SendType::CameraFocus, {Vector3{-30, 13.2f, -40}});
  // Time for the camera to get there and for the half-second check to run again.
  game_.RunSeconds(3);
  EXPECT_FALSE(CameraMgr::Instance().focusPort());
  EXPECT_FALSE(ArgAt<bool>(game_.MessagesOf(SendType::ChangePortFocus).back().args, 0));
}

TEST_F(PortSceneTest, ATowerShowsAStoreyPerBoatLevelAndGrowsWithTheNextOne) {
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 2);
  LocalSave::SetInt("CUR_WORLD_ID", 2);
  // Saved as bought with two levels, so the restart puts up the finished tower and its storeys
  // stand at full scale at once.
  LocalSave::SetString("Port_2_UNLOCK_STATE", "Unlock");
  LocalSave::SetInt("Boat_2_1_LEVEL", 2);
  game_.Restart();
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  EXPECT_EQ(Pier().Info(), nullptr);
  GameObject* tower = Tower().ItemGO();
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(Shown(tower, "UnlockBG"));
  EXPECT_FALSE(Shown(tower, "Not built"));
  const Transform* mid = tower->transform()->Find("UnlockBG/Observation/MidRoot");
  ASSERT_EQ(mid->childCount(), 2);
  // Each storey is 1.4 high and the roof sits 1.5 above the stack: 1.5 + 2 * 1.4 = 4.3, and 5.7
  // with a third storey.
  EXPECT_FLOAT_EQ(Tower().Roof()->localPosition().y, 4.3f);
  EXPECT_EQ(mid->GetChild(1)->localScale(), Vector3::one());
  // The roof counts as the last level, after the two mid storeys.
  ASSERT_EQ(Tower().LevelViews().size(), 3u);
  EXPECT_EQ(Tower().LevelViews().back().ItemGO(), Tower().Roof()->gameObject());

  // Seat 3 of storey 1 is a mid storey's seat; storey 2 is the roof.
  Transform* out = nullptr;
  Transform* midPoint = nullptr;
  Transform* seat = nullptr;
  ASSERT_TRUE(WorldViewMgr::Instance().GetLevelPoint(out, midPoint, seat, 1, 3));
  EXPECT_EQ(seat->parent()->parent(), mid->GetChild(1));
  EXPECT_EQ(out->parent(), mid->GetChild(1));
  ASSERT_TRUE(WorldViewMgr::Instance().GetLevelPoint(out, midPoint, seat, 2, 0));
  EXPECT_EQ(seat->parent()->parent(), Tower().Roof());
  // With two storeys and the roof, the valid levels are 0 to 2, so level 3 gives no points.
  EXPECT_FALSE(WorldViewMgr::Instance().GetLevelPoint(out, midPoint, seat, 3, 0));

  BuyCount();
  ASSERT_EQ(mid->childCount(), 3);
  // A new storey is in its final place, 2 * 1.4 = 2.8 up, from the start; only its scale grows
  // from zero.
  EXPECT_EQ(mid->GetChild(2)->localScale(), Vector3::zero());
  EXPECT_EQ(mid->GetChild(2)->localPosition(), (Vector3{0, 2.8f, 0}));
  game_.RunSeconds(0.25);
  EXPECT_EQ(mid->GetChild(2)->localScale(), Vector3::one());
  EXPECT_FLOAT_EQ(Tower().Roof()->localPosition().y, 5.7f);
  EXPECT_EQ(Tower().LevelViews().size(), 4u);
}

TEST_F(PortSceneTest, LeavingAWorldUnbindsItsPortAndReturnsWhatItsViewTookOnce) {
  BuyPort();
  BuyCount();
  Send::SendMsg(SendType::PortGainOnce);
  // Taken before leaving, since CurPort() gives another world's port afterwards.
  PortInfo& first = CurPort();
  const GameObject* dock = Pier().Dock(1).ItemGO();
  ASSERT_NE(dock, nullptr);
  game_.log().Clear();

  // Into the lock world: the tower is bound to its port, the pier to none.
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step();
  EXPECT_EQ(Pier().Info(), nullptr);
  EXPECT_EQ(Tower().Info(), &CurPort());
  EXPECT_FALSE(dock->activeInHierarchy());
  // A callback left on the old port would let its changes reach a view that now serves another
  // world.
  for (const CallbackList<>* list :
       {&first.refreshGoldAction, &first.refreshDiamondAction, &first.unlockAction, &first.waitAction,
        &first.collectBox, &first.flyMoneyAction}) {
    EXPECT_TRUE(list->empty());
  }
  // This list belongs to the world and not to the port, so it is checked on its own.
  EXPECT_TRUE(Worlds().GetWorld(1)->addBoatAction.empty());

  // Into world 3 and back to world 1: the pier serves each in turn, with no pooled object lost or doubled.
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step();
  EXPECT_EQ(Pier().Info(), &CurPort());
  // The port of world 3 has not been bought, so docks left over from world 1 would show here.
  EXPECT_EQ(WorldViewMgr::Instance().View()->ItemGO()->transform()->Find("Port/PortRoot")->childCount(), 0);
  // Two changes lead from world 3 to world 1, each followed by a frame to take effect.
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step();
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step();
  EXPECT_EQ(Pier().Info(), &first);
  EXPECT_EQ(Pier().ItemGO()->transform()->Find("PortRoot")->childCount(), 2);
  // The log was cleared before the first change, so an error found here was logged while moving
  // between the worlds.
  for (const auto& record : game_.log().Records())
    EXPECT_NE(record.type, engine::LogType::Error) << record.message;
}

}  // namespace
}  // namespace rw
