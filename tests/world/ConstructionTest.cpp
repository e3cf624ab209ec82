#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/refdata/RefFloor.h"
#include "harness/BuildWorkers.h"
#include "harness/GameHarness.h"
#include "meta/ADHelper.h"
#include "world/BuildMgr.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// A build worker as the actors behave: each trip starts by asking whether the floor still needs
// pieces, reserves its load of the current resource (sand in one block, wood and stone one piece
// per tree or rock), and later hands the pieces in one by one.
struct Carrier {
  int capacity;
  BuildItemType type = BuildItemType::Wood;
  int load = 0;

  bool StartTrip(std::vector<BuildItemType>& reservations) {
    if (Worlds().CheckCurFinish()) return false;
    type = Worlds().GetCurBuildType();
    if (type == BuildItemType::Sand) {
      load = std::min(capacity, Worlds().GetBuildLeftCount());
      Send::SendMsg(SendType::AddBuildOffset, {load});
    } else {
      load = 0;
      while (load < capacity && !Worlds().CheckCurFinish() && Worlds().GetCurBuildType() == type) {
        Send::SendMsg(SendType::AddBuildOffset, {1});
        ++load;
      }
    }
    reservations.push_back(type);
    return true;
  }

  void Deliver() {
    for (; load > 0; --load) Send::SendMsg(SendType::AddBuildCount, {type});
  }
};

// Pieces of each resource the floor of `index` needs, from its table row.
int NeedOf(int index) {
  static constexpr float kWeight[] = {1, 5, 10, 17, 27};
  const RefFloor* row = RefFloor::GetRef(index + 1);
  const float resources =
      static_cast<float>(std::count(row->BuildResoures.begin(), row->BuildResoures.end(), ',') + 1);
  return static_cast<int>(std::ceil(row->WaitTime * 60 / 15 * kWeight[index] / resources));
}

int Delivered(const DamItemInfo& floor, int entry) {
  return floor.BuildInfoList().at(entry)->BuildFinishCount();
}
int Reserved(const DamItemInfo& floor, int entry) { return floor.BuildInfoList().at(entry)->offsetCount; }

class ConstructionTest : public ::testing::Test {
 protected:
  // Opens floors 0 to `index` - 1 of world 1 and buys floor `index`, which then waits for its pieces.
  // The test carries them: the scene's workers are dismissed.
  DamItemInfo& BuyFloor(int index) {
    test::DismissBuildWorkers();
    Floor(1, 0).TryUnlock();
    for (int i = 1; i < index; ++i) Floor(1, i).Unlock();
    DamItemInfo& floor = Floor(1, index);
    Wallet().SetGold(floor.GetUnlockCost(-1));
    floor.TryUnlock();
    return floor;
  }

  GameHarness game_;
};

TEST_F(ConstructionTest, WorkersBuildAFloorResourceByResourceUntilThePlayerConfirmsIt) {
  DamItemInfo& floor = BuyFloor(2);
  ASSERT_EQ(floor.State(), UnlockState::WaitCount);
  ASSERT_EQ(RefFloor::GetRef(3)->BuildResoures, "1,2,3");
  const int need = NeedOf(2);
  ASSERT_EQ(need, 20);
  EXPECT_EQ(floor.totalBuildCount, 3 * need);
  EXPECT_EQ(Worlds().GetBuildingIndex(), 2);
  EXPECT_EQ(Worlds().GetBuildLeftCount(), need);

  // A crew of three: the first worker, a hired one raised to capacity 3, and another hired one.
  Wallet().SetGold(1e9);
  std::vector<BuildItemInfo*> workers = BuildMgr::Instance().GetCurList();
  workers[1]->TryUnlock();
  workers[2]->TryUnlock();
  ASSERT_TRUE(workers[1]->TryUpgrade(true, 10));
  std::vector<Carrier> crew;
  for (BuildItemInfo* worker : BuildMgr::Instance().GetUnlockList()) crew.push_back({worker->capacity});
  ASSERT_EQ(crew.size(), 3u);
  ASSERT_EQ(crew[1].capacity, 3);

  std::vector<BuildItemType> reservations;
  for (int round = 0; round < 1000 && floor.State() == UnlockState::WaitCount; ++round) {
    for (Carrier& carrier : crew) {
      if (carrier.load > 0) {
        carrier.Deliver();
      } else {
        carrier.StartTrip(reservations);
      }
    }
  }
  ASSERT_EQ(floor.State(), UnlockState::CountFinish);
  // Resources are served strictly in the floor's order: no sand before all wood is covered.
  EXPECT_TRUE(std::is_sorted(reservations.begin(), reservations.end()));
  EXPECT_EQ(LocalSave::GetInt("BuildResource_1_2_Wood_BUILD_FINISH_COUNT"), need);
  EXPECT_EQ(LocalSave::GetInt("BuildResource_1_2_Sand_BUILD_FINISH_COUNT"), need);
  EXPECT_EQ(LocalSave::GetInt("BuildResource_1_2_Stone_BUILD_FINISH_COUNT"), need);
  EXPECT_FLOAT_EQ(floor.GetTotalBuildRate(), 1.0f);
  // Built but not confirmed: nothing is being built, the delivery point stays the floor's.
  EXPECT_TRUE(Worlds().CheckCurFinish());
  EXPECT_EQ(Worlds().GetBuildingIndex(), -1);
  EXPECT_EQ(Worlds().GetWaitCountIndex(), 2);
  EXPECT_EQ(Worlds().GetBuildLeftCount(), 0);
  std::vector<BuildItemType> none;
  EXPECT_FALSE(crew[0].StartTrip(none));

  game_.ClearMessages();
  floor.Unlock();
  EXPECT_EQ(floor.State(), UnlockState::Unlock);
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_EQ(Floor(1, 3).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(ArgAt<int>(game_.MessagesOf(SendType::UnlockDam).at(0).args, 0), 2);
  EXPECT_EQ(Worlds().GetWaitCountIndex(), -1);
}

TEST_F(ConstructionTest, TheLastResourceFinishesTheFloorWhileEarlierPiecesAreStillOnTheirWay) {
  DamItemInfo& floor = BuyFloor(1);
  const int need = NeedOf(1);
  Send::SendMsg(SendType::AddBuildOffset, {need});
  for (int piece = 1; piece < need; ++piece) Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  ASSERT_EQ(Worlds().GetCurBuildType(), BuildItemType::Sand);
  Send::SendMsg(SendType::AddBuildOffset, {need});
  for (int piece = 0; piece < need; ++piece) Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Sand});
  EXPECT_EQ(floor.State(), UnlockState::CountFinish);

  // The last wood piece arrives when nothing is being built any more and is not counted.
  Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  EXPECT_EQ(Delivered(floor, 0), need - 1);
  EXPECT_EQ(LocalSave::GetInt("BuildResource_1_1_Wood_BUILD_FINISH_COUNT"), need - 1);
}

TEST_F(ConstructionTest, DeliveriesSurviveRestartsAndWorldChangesButReservationsDoNot) {
  BuyFloor(1);
  const int need = NeedOf(1);
  Send::SendMsg(SendType::AddBuildOffset, {7});
  for (int piece = 0; piece < 4; ++piece) Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  ASSERT_EQ(Worlds().GetBuildLeftCount(), need - 7);

  game_.Restart();
  test::DismissBuildWorkers();
  DamItemInfo* floor = &Floor(1, 1);
  EXPECT_EQ(floor->State(), UnlockState::WaitCount);
  EXPECT_EQ(Delivered(*floor, 0), 4);
  EXPECT_EQ(Reserved(*floor, 0), 0);
  EXPECT_EQ(Worlds().GetBuildLeftCount(), need - 4);

  // Pieces arriving in another world belong to that world's construction, here none.
  Send::SendMsg(SendType::AddBuildOffset, {3});
  Send::SendMsg(SendType::ChangeWorld, {true});
  ASSERT_EQ(Worlds().CurWorldID(), 2);
  EXPECT_TRUE(Worlds().CheckCurFinish());
  Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_EQ(Delivered(*floor, 0), 4);
  EXPECT_EQ(Reserved(*floor, 0), 0);

  // Back home the pieces count again and are kept.
  Send::SendMsg(SendType::AddBuildOffset, {1});
  Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  game_.Restart();
  floor = &Floor(1, 1);
  EXPECT_EQ(Delivered(*floor, 0), 5);
  EXPECT_EQ(Worlds().GetBuildLeftCount(), need - 5);
}

TEST_F(ConstructionTest, AReleasedReservationSendsIdleWorkersOutAgain) {
  DamItemInfo& floor = BuyFloor(1);
  const int need = NeedOf(1);
  Send::SendMsg(SendType::AddBuildOffset, {need});
  for (int piece = 0; piece < need; ++piece) Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  Send::SendMsg(SendType::AddBuildOffset, {6});  // the hired vehicle loads sand
  Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Sand});
  game_.ClearMessages();

  // Its rental ends with five pieces still aboard.
  Send::SendMsg(SendType::ADMinusOffset, {BuildItemType::Sand, 5});
  EXPECT_EQ(Reserved(floor, 1), 0);
  auto idle = game_.MessagesOf(SendType::CheckIdleCutPeople);
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_EQ(ArgAt<int>(idle[0].args, 0), need - 1);
  EXPECT_EQ(Worlds().GetBuildLeftCount(), need - 1);

  // Releasing a resource that is all delivered, or with nothing under construction, does nothing.
  Send::SendMsg(SendType::ADMinusOffset, {BuildItemType::Wood, 3});
  EXPECT_EQ(Reserved(floor, 0), 0);
  floor.SetToCountFinish();
  Send::SendMsg(SendType::ADMinusOffset, {BuildItemType::Sand, 1});
  Send::SendMsg(SendType::AddBuildOffset, {2});
  EXPECT_EQ(Reserved(floor, 1), 0);
  EXPECT_EQ(game_.CountOf(SendType::CheckIdleCutPeople), 1);
}

TEST_F(ConstructionTest, SkippingTheBuildTimeByAdKeepsTheDeliveredPieces) {
  DamItemInfo& floor = BuyFloor(1);
  Send::SendMsg(SendType::AddBuildOffset, {3});
  for (int piece = 0; piece < 3; ++piece) Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});

  // No ad can be shown and the player holds no ticket: nothing is granted.
  auto skip = [&floor] { floor.SetToCountFinish(); };
  ADHelper::Instance().CheckShowRewardAD(AdType::SkipDamTime, skip, true);
  EXPECT_EQ(floor.State(), UnlockState::WaitCount);
  EXPECT_TRUE(game_.log().Contains(engine::LogType::Info, "No Ad Ready!"));

  Wallet().SetSkipADTicket(1);
  ADHelper::Instance().CheckShowRewardAD(AdType::SkipDamTime, skip, true);
  EXPECT_EQ(floor.State(), UnlockState::CountFinish);
  EXPECT_EQ(Wallet().SkipADTicket(), 0);
  EXPECT_EQ(Delivered(floor, 0), 3);
  EXPECT_EQ(Delivered(floor, 1), 0);
}

TEST_F(ConstructionTest, AResourceListedTwiceCountsEachPieceOnce) {
  auto row = std::make_unique<RefFloor>();
  row->Index = 2;
  row->WaitTime = 1;
  row->BuildResoures = "1,1";
  RefFloor::cacheMap().Store(2, std::move(row));
  DamItemInfo floor(5, 1);
  const int need = NeedOf(1);
  ASSERT_EQ(floor.totalBuildCount, 2 * need);
  floor.SetState(UnlockState::WaitCount);

  floor.AddBuildOffset(need);
  for (int piece = 0; piece < need; ++piece) floor.AddBuildCount(BuildItemType::Wood);
  EXPECT_EQ(floor.State(), UnlockState::WaitCount);
  EXPECT_EQ(Delivered(floor, 0), need);
  EXPECT_EQ(Delivered(floor, 1), 0);
  EXPECT_FLOAT_EQ(floor.GetTotalBuildRate(), 0.5f);

  floor.AddBuildOffset(need);
  floor.ADMinusOffset(BuildItemType::Wood, 2);
  EXPECT_EQ(Reserved(floor, 1), need - 2);
  floor.AddBuildOffset(2);
  for (int piece = 0; piece < need; ++piece) floor.AddBuildCount(BuildItemType::Wood);
  EXPECT_EQ(floor.State(), UnlockState::CountFinish);
  EXPECT_EQ(Delivered(floor, 1), need);
}

}  // namespace
}  // namespace rw
