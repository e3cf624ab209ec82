// Money carriers in the booted game: they walk the dam lane to the open floors in turn, drop the
// floor's cash on its pile, and with the auto-collect boost a pile of fifteen is collected.
#include <gtest/gtest.h>

#include <vector>

#include "actors/PeopleMgr.h"
#include "actors/people/MoneyPeopleProxy.h"
#include "engine/scene/GameObject.h"
#include "framework/Send.h"
#include "scene/SceneTestSupport.h"
#include "types/ADType.h"
#include "world/DamItemView.h"

namespace rw {
namespace {

using engine::Transform;
using engine::Vector3;
using test::At;
using test::CurFloor;
using test::FloorView;
using test::GameHarness;
using test::InPool;
using test::SaveOpenFloors;

class MoneyCarrierTest : public ::testing::Test {
 protected:
  static Transform* Pile(int floor) { return At(FloorView(floor).ItemGO(), "Dollar"); }
  static Transform* Collecting(int floor) { return At(FloorView(floor).ItemGO(), "Collect"); }
  static std::vector<MoneyPeopleProxy*> Carriers() {
    std::vector<MoneyPeopleProxy*> carriers;
    for (const auto& carrier : PeopleMgr::Instance().damPeopleList) carriers.push_back(carrier.get());
    return carriers;
  }
  // The pile sizes of floor 0 each time they changed, over `seconds`.
  std::vector<int> PileSizes(double seconds) {
    std::vector<int> sizes;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      game_.Step();
      const int size = Pile(0)->childCount();
      if (sizes.empty() || sizes.back() != size) sizes.push_back(size);
    }
    return sizes;
  }

  GameHarness game_;
};

TEST_F(MoneyCarrierTest, CarriersWalkToTheOpenFloorsInTurnAndDropTheirCashOnThePiles) {
  SaveOpenFloors(1, 2, 10);
  game_.Restart();
  ASSERT_TRUE(PeopleMgr::Instance().canCreateDamPeople);
  game_.RunSeconds(7.1);
  std::vector<MoneyPeopleProxy*> carriers = Carriers();
  ASSERT_FALSE(carriers.empty());
  MoneyPeopleProxy* first = carriers[0];
  EXPECT_EQ(first->targetDam, &FloorView(0));
  // One bundle per five levels, plus one.
  EXPECT_EQ(first->moneyRoot->childCount(), 3);

  // It walks: from frame to frame it moves no faster than its speed.
  Vector3 last = first->transform()->position();
  bool dropped = false;
  for (int frame = 0; frame < 60 * 12 && !dropped; ++frame) {
    game_.Step();
    const Vector3 now = first->transform()->position();
    EXPECT_LE(Vector3::Distance(now, last), first->moveSpeed / 60 + 1e-3f);
    last = now;
    dropped = Pile(0)->childCount() > 0;
  }
  ASSERT_TRUE(dropped);
  EXPECT_EQ(Pile(0)->childCount(), 3);
  EXPECT_EQ(CurFloor(0).curCount, 3);
  EXPECT_EQ(first->moneyRoot->childCount(), 0);
  test::ExpectNear(first->transform()->position(), PeopleMgr::Instance().backRoot->GetChild(1)->position());

  // The next carrier goes to the second floor; the first walks out and goes back to the pool.
  game_.RunSeconds(30);
  EXPECT_GT(Pile(1)->childCount(), 0);
  EXPECT_GE(game_.CountOf(SendType::RecycleMoneyPeople), 1);
  for (MoneyPeopleProxy* carrier : Carriers()) EXPECT_TRUE(carrier->gameObject()->activeSelf());

  // Clearing the world's people takes every carrier back and stops the spawning until play restarts.
  Send::SendMsg(SendType::RecycleAllPeople);
  EXPECT_TRUE(Carriers().empty());
  for (MoneyPeopleProxy* carrier : carriers) EXPECT_TRUE(InPool(carrier->gameObject()));
  const int piles = Pile(0)->childCount() + Pile(1)->childCount();
  game_.RunSeconds(20);
  EXPECT_TRUE(Carriers().empty());
  EXPECT_EQ(Pile(0)->childCount() + Pile(1)->childCount(), piles);
  Send::SendMsg(SendType::ChangeFinish);
  game_.RunSeconds(7.1);
  EXPECT_FALSE(Carriers().empty());
}

TEST_F(MoneyCarrierTest, APileGrowsByEachDropAndTheAutoCollectBoostTakesItAtFifteen) {
  SaveOpenFloors(1, 1, 10);
  game_.Restart();
  // Without the boost the pile grows past fifteen, three bills a drop.
  std::vector<int> sizes = PileSizes(45);
  ASSERT_GE(sizes.size(), 7u) << ::testing::PrintToString(sizes);
  EXPECT_EQ(std::vector<int>(sizes.begin(), sizes.begin() + 7), (std::vector<int>{0, 3, 6, 9, 12, 15, 18}));
  EXPECT_TRUE(Collecting(0)->children().empty());
  Send::SendMsg(SendType::CollectOffsetGold);
  ASSERT_EQ(Pile(0)->childCount(), 0);
  ASSERT_EQ(CurFloor(0).curCount, 0);

  // With it, the drop that makes fifteen sends the whole pile to be collected at once.
  Send::SendMsg(SendType::UseAD, {true, ADType::AutoCollect});
  CurFloor(0).SetOffsetGold(700);
  sizes = PileSizes(45);
  ASSERT_GE(sizes.size(), 6u);
  EXPECT_EQ(std::vector<int>(sizes.begin(), sizes.begin() + 6), (std::vector<int>{0, 3, 6, 9, 12, 0}));
  for (int size : sizes) EXPECT_LT(size, 15);
  EXPECT_EQ(CurFloor(0).OffsetGold() < 700, true) << "the floor's money was collected with its pile";
}

}  // namespace
}  // namespace rw
