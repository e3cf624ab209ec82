// Build-site workers in the booted game from a fresh store: a floor bought on its panel is built by
// workers who walk the land mesh at their speed to the shore, cut, take sand and dig, carry the
// pieces up in item flights and hand them in one by one, until the player confirms the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/PeopleMgr.h"
#include "actors/workers/CutPeopleProxy.h"
#include "engine/core/Format.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "facilities/shore/ResourceProxy.h"
#include "facilities/shore/ResourceTree.h"
#include "facilities/shore/TreeItemView.h"
#include "framework/LocalSave.h"
#include "ui/DamPanelFixture.h"
#include "world/BuildMgr.h"

namespace rw {
namespace {

using engine::Vector3;
using test::Floor;
using test::Worlds;

// The dam panel fixture with the scene's own workers at work.
class CutPeopleTest : public test::DamPanelFixture {
 protected:
  void SetUp() override {}

  static std::vector<CutPeopleProxy*> Workers() {
    std::vector<CutPeopleProxy*> workers;
    for (const auto& worker : PeopleMgr::Instance().cutPeopleList) {
      if (worker) workers.push_back(worker.get());
    }
    return workers;
  }
  // Hires workers 1 to `count` - 1 and raises every hired one to `level`, all paid by the test.
  static void Crew(int count, int level) {
    std::vector<BuildItemInfo*> records = BuildMgr::Instance().GetCurList();
    test::Wallet().SetGold(1e12);
    for (int i = 1; i < count; ++i) records[i]->TryUnlock();
    for (int i = 0; i < count; ++i) records[i]->TryUpgrade(true, level - records[i]->Level());
    test::Wallet().SetGold(0);
  }
  // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }
  static int Delivered(int floor, int entry) {
    return Floor(1, floor).BuildInfoList().at(entry)->BuildFinishCount();
  }
  static int Reserved(int floor, int entry) { return Floor(1, floor).BuildInfoList().at(entry)->offsetCount; }
  std::vector<int> Reservations() const {
    std::vector<int> counts;
    for (const auto& message : game.MessagesOf(SendType::AddBuildOffset))
      counts.push_back(ArgAt<int>(message.args, 0));
    return counts;
  }
  std::vector<BuildItemType> Deliveries() const {
    std::vector<BuildItemType> kinds;
    for (const auto& message : game.MessagesOf(SendType::AddBuildCount))
      kinds.push_back(ArgAt<BuildItemType>(message.args, 0));
    return kinds;
  }
};

TEST_F(CutPeopleTest, AFloorBoughtOnItsPanelIsBuiltByWalkingWorkersPieceByPieceAndOpensOnConfirmation) {
  OpenFloorZero();
  BuyFloorOne();
  std::vector<CutPeopleProxy*> workers = Workers();
  ASSERT_EQ(workers.size(), 1u);  // the first worker is hired in a fresh store
  CutPeopleProxy* worker = workers[0];
  EXPECT_EQ(worker->areaIndex, 1);
  EXPECT_FLOAT_EQ(worker->ai->maxSpeed, BuildMgr::Instance().GetCurList()[0]->speed);
  const engine::NavMesh* land = engine::NavWorld::Mesh(engine::NavArea::Land);
  ASSERT_NE(land, nullptr);

  // It walks from its wait point to its first tree on the land, never faster than its speed.
  const engine::Transform* tree = worker->moveTarget.get();
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->gameObject()->GetComponent<ResourceProxy>(), nullptr);
  EXPECT_TRUE(tree->gameObject()->GetComponent<ResourceProxy>()->isSelected);
  const float start = Vector3::Distance(worker->transform()->position(), tree->position());
  ASSERT_GT(start, 1);
  Vector3 last = worker->transform()->position();
  float fastest = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const Vector3 at = worker->transform()->position();
        fastest = std::max(fastest, Vector3::Distance(at, last) * 60);
        last = at;
        EXPECT_TRUE(land->NearestPoint(at, {0.05f, 0.3f, 0.05f}).has_value()) << at.x << "," << at.z;
        return worker->state == CutPeopleState::Cut;
      },
      60));
  EXPECT_LE(fastest, worker->ai->maxSpeed * 1.01f);
  EXPECT_GT(fastest, worker->ai->maxSpeed * 0.9f);
  EXPECT_LE(Vector3::Distance(worker->transform()->position(), tree->position()), worker->arriveDis);
  EXPECT_TRUE(worker->axeGO->activeSelf());

  // Every piece of wood, then of sand, lands on the floor one by one; the panel counts each.
  const auto& entries = Floor(1, 1).BuildInfoList();
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_TRUE(RunUntil([] { return Floor(1, 1).State() == UnlockState::CountFinish; }, 20 * 60));
  std::vector<BuildItemType> expected(entries[0]->maxCount, BuildItemType::Wood);
  expected.insert(expected.end(), entries[1]->maxCount, BuildItemType::Sand);
  EXPECT_EQ(Deliveries(), expected);
  EXPECT_EQ(Delivered(1, 0), entries[0]->maxCount);
  EXPECT_EQ(Delivered(1, 1), entries[1]->maxCount);
  EXPECT_TRUE(Shown(1, "FactoryUI/BuildingFinish"));

  // Nothing left to fetch: it walks back to its wait point and idles there.
  ASSERT_TRUE(RunUntil([&] { return worker->state == CutPeopleState::Idle; }, 30));
  const engine::Transform* wait = WorldViewMgr::Instance().GetWaitPoint(1, 0);
  EXPECT_LE(Vector3::Distance(worker->transform()->position(), wait->position()), worker->arriveDis);

  ASSERT_TRUE(Tap(1, test::kConfirmButton));
  EXPECT_EQ(Floor(1, 1).State(), UnlockState::Unlock);
  EXPECT_TRUE(Workers().empty());
  EXPECT_FALSE(worker->gameObject()->activeSelf());
}

// Floor 2 with its wood and sand in: the workers dig stone, sparks fly at each hammer blow, and the
// rocks are handed in as stone.
TEST_F(CutPeopleTest, StoneIsDugWithSparksAndHandedInAsStone) {
  for (int i = 0; i < 2; ++i) LocalSave::SetString(engine::Format("Bam_1_{0}_UNLOCK_STATE", i), "Unlock");
  LocalSave::SetString("Bam_1_2_UNLOCK_STATE", "WaitCount");
  for (const char* kind : {"Wood", "Sand"}) {
    LocalSave::SetInt(engine::Format("BuildResource_1_2_{0}_BUILD_FINISH_COUNT", kind),
                      Floor(1, 2).BuildInfoList()[0]->maxCount);
  }
  game.Restart();
  ASSERT_EQ(Worlds().GetCurBuildType(), BuildItemType::Stone);
  game.RunSeconds(0.2);
  CutPeopleProxy* worker = Workers().at(0);
  ASSERT_TRUE(RunUntil([&] { return worker->state == CutPeopleState::Dig; }, 60));
  EXPECT_TRUE(worker->pickAxeGO->activeSelf());
  EXPECT_FALSE(worker->axeGO->activeSelf());
  ASSERT_TRUE(
      RunUntil([] { return engine::Scene::Current().Find("spark(Clone)") != nullptr; }, worker->cutDuration));
  ASSERT_TRUE(RunUntil([&] { return !Deliveries().empty(); }, 60));
  EXPECT_EQ(Deliveries(), std::vector<BuildItemType>{BuildItemType::Stone});
  EXPECT_EQ(Delivered(2, 2), 1);
}

// Each swing of the axe shakes the tree being cut.
TEST_F(CutPeopleTest, TheTreeShakesAtEverySwingOfTheAxe) {
  OpenFloorZero();
  BuyFloorOne();
  CutPeopleProxy* worker = Workers().at(0);
  ASSERT_TRUE(RunUntil([&] { return worker->state == CutPeopleState::Cut; }, 60));
  engine::Animator* tree = worker->moveTarget->gameObject()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->enabled());
  int shakes = 0;
  std::string last = tree->currentStateName();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (tree->currentStateName() != last && tree->currentStateName() == "Shake") ++shakes;
        last = tree->currentStateName();
        return worker->state != CutPeopleState::Cut;
      },
      worker->cutDuration + 1));
  EXPECT_GE(shakes, 3);
  EXPECT_FALSE(tree->enabled());
}

TEST_F(CutPeopleTest, AWorkerOfCapacityOneTurnsBackAfterEveryTree) {
  OpenFloorZero();
  BuyFloorOne();
  CutPeopleProxy* worker = Workers().at(0);
  ASSERT_EQ(worker->maxCount, 1);
  std::vector<CutPeopleState> states{worker->state};
  ASSERT_TRUE(RunUntil(
      [&] {
        if (worker->state != states.back()) states.push_back(worker->state);
        return game.CountOf(SendType::AddBuildCount) == 2;
      },
      120));
  using S = CutPeopleState;
  // SetMoveTarget passes within the frame its enter fires the next event.
  const std::vector<S> trip{S::MoveToResource, S::Cut, S::BackToSubmit, S::Submit};
  std::vector<S> twice = trip;
  twice.insert(twice.end(), trip.begin(), trip.end());
  states.resize(std::min(states.size(), twice.size()));
  EXPECT_EQ(states, twice);
  EXPECT_EQ(Reservations(), (std::vector<int>{1, 1, 1}));
}

TEST_F(CutPeopleTest, SandIsReservedALoadAtATimeFromWhatIsLeft) {
  OpenFloorZero();
  test::DismissBuildWorkers();
  BuyFloorOne();
  // Wood is in, and all but five pieces of sand.
  const auto& entries = Floor(1, 1).BuildInfoList();
  Send::SendMsg(SendType::AddBuildOffset, {entries[0]->maxCount + entries[1]->maxCount - 5});
  for (int i = 0; i < entries[0]->maxCount; ++i)
    Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  for (int i = 0; i < entries[1]->maxCount - 5; ++i)
    Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Sand});
  Crew(2, 11);
  ASSERT_EQ(BuildMgr::Instance().GetCurList()[1]->capacity, 3);
  game.Restart();  // the workers come back with the store, and with them no reservation
  ASSERT_EQ(Reserved(1, 1), 0);
  game.ClearMessages();
  game.RunSeconds(PeopleMgr::kCreateDelaySeconds - 0.05);
  EXPECT_TRUE(Workers().empty()) << "they come a tenth of a second after play starts";
  game.RunSeconds(0.1);
  ASSERT_EQ(Workers().size(), 2u);
  EXPECT_EQ(Reservations(), (std::vector<int>{3, 2}));
  ASSERT_TRUE(RunUntil([] { return Floor(1, 1).State() == UnlockState::CountFinish; }, 120));
  EXPECT_EQ(Deliveries(), std::vector<BuildItemType>(5, BuildItemType::Sand));
}

TEST_F(CutPeopleTest, AWorkerCarryingWoodWhenSandBecomesNeededHandsTheWoodInFirst) {
  OpenFloorZero();
  Crew(1, 19);
  BuyFloorOne();
  CutPeopleProxy* worker = Workers().at(0);
  ASSERT_EQ(worker->maxCount, 4);
  ASSERT_TRUE(RunUntil(
      [&] { return worker->curCount == 2 && worker->state == CutPeopleState::MoveToResource; }, 120));
  // Someone else covers the rest of the wood while its third tree is reserved.
  Send::SendMsg(SendType::AddBuildOffset, {Worlds().GetBuildLeftCount()});
  ASSERT_EQ(Worlds().GetCurBuildType(), BuildItemType::Sand);
  game.ClearMessages();
  ASSERT_TRUE(RunUntil([&] { return !Reservations().empty(); }, 120));
  // It goes for sand once every piece of wood has left its hands; they land on their way.
  EXPECT_EQ(worker->curCount, 0);
  EXPECT_EQ(worker->curType, BuildItemType::Sand);
  EXPECT_EQ(Reservations(), std::vector<int>{4});
  game.RunSeconds(1);
  EXPECT_EQ(Deliveries(), std::vector<BuildItemType>(3, BuildItemType::Wood));
}

TEST_F(CutPeopleTest, IdleWorkersResumeWhenAReservationIsGivenBack) {
  OpenFloorZero();
  Crew(2, 1);
  BuyFloorOne();
  ASSERT_EQ(Workers().size(), 2u);
  // Every remaining piece is reserved elsewhere: both walk to their wait points and idle.
  game.RunSeconds(1);
  Send::SendMsg(SendType::AddBuildOffset, {Worlds().GetBuildLeftCount()});
  ASSERT_EQ(Worlds().GetCurBuildType(), BuildItemType::Sand);
  Send::SendMsg(SendType::AddBuildOffset, {Worlds().GetBuildLeftCount()});
  ASSERT_TRUE(Worlds().CheckCurFinish());
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto workers = Workers();
        return std::all_of(workers.begin(), workers.end(),
                           [](const CutPeopleProxy* w) { return w->state == CutPeopleState::Idle; });
      },
      120));
  for (CutPeopleProxy* worker : Workers()) {
    const engine::Transform* wait =
        WorldViewMgr::Instance().GetWaitPoint(1, worker->transform()->GetSiblingIndex());
    EXPECT_LE(Vector3::Distance(worker->transform()->position(), wait->position()), worker->arriveDis);
  }
  game.ClearMessages();
  Send::SendMsg(SendType::ADMinusOffset, {BuildItemType::Sand, 5});
  game.Step();
  for (CutPeopleProxy* worker : Workers()) EXPECT_NE(worker->state, CutPeopleState::Idle);
  EXPECT_FALSE(Reservations().empty());
}

TEST_F(CutPeopleTest, AWorkerHiredWhileNothingIsBuiltWaitsAtTheNextAreaAndWorksWhenItsFloorIsBought) {
  OpenFloorZero();
  test::Wallet().SetGold(1e12);
  BuildItemInfo* hired = BuildMgr::Instance().GetCurList()[1];
  hired->TryUnlock();
  game.RunSeconds(0.5);
  ASSERT_EQ(Workers().size(), 1u);
  CutPeopleProxy* waiting = Workers()[0];
  EXPECT_EQ(waiting->info, hired);
  EXPECT_EQ(waiting->state, CutPeopleState::Idle);
  EXPECT_EQ(waiting->areaIndex, 1);
  const engine::Transform* wait = WorldViewMgr::Instance().GetWaitPoint(1, 0);
  ASSERT_NE(wait, nullptr);
  EXPECT_LE(Vector3::Distance(waiting->transform()->position(), wait->position()), 0.2f);

  BuyFloorOne();
  EXPECT_EQ(Workers().size(), 2u);  // one per hired record, the waiting one among them
  EXPECT_NE(std::find(Workers().begin(), Workers().end(), waiting), Workers().end());
  game.Step();
  EXPECT_EQ(waiting->state, CutPeopleState::MoveToResource);
}

TEST_F(CutPeopleTest, AWorkerFindingNoFreeTreeWaitsWithoutAReservationAndGoesWhenOneIsFree) {
  OpenFloorZero();
  test::DismissBuildWorkers();
  BuyFloorOne();
  const TreeItemView* area = WorldViewMgr::Instance().View()->Tree().GetItemView(1);
  ASSERT_NE(area, nullptr);
  for (ResourceTree* tree : area->TreeList()) tree->isSelected = true;
  const int left = Worlds().GetBuildLeftCount();
  PeopleMgr::Instance().Init();
  Send::SendMsg(SendType::CreateCutPeople);
  CutPeopleProxy* worker = Workers().at(0);
  game.RunSeconds(3);
  EXPECT_EQ(worker->state, CutPeopleState::Idle);
  EXPECT_TRUE(worker->waitsForResource);
  EXPECT_EQ(Worlds().GetBuildLeftCount(), left);

  area->TreeList()[4]->isSelected = false;
  game.RunSeconds(PeopleMgr::kResourceRetrySeconds + 0.1);
  EXPECT_EQ(worker->state, CutPeopleState::MoveToResource);
  EXPECT_EQ(worker->moveTarget.get(), area->TreeList()[4]->transform());
  EXPECT_EQ(Worlds().GetBuildLeftCount(), left - 1);
}

TEST_F(CutPeopleTest, RecycledWorkersCancelTheirPiecesInTheAirAndGiveBackWhatTheyReserved) {
  OpenFloorZero();
  BuyFloorOne();
  CutPeopleProxy* worker = Workers().at(0);
  // Caught handing a piece in: it is in the air towards the floor.
  ASSERT_TRUE(RunUntil([&] { return worker->state == CutPeopleState::Submit; }, 120));
  game.RunSeconds(worker->submitDuration + 0.02f);
  ASSERT_EQ(worker->curCount, 0);
  const int delivered = Delivered(1, 0);
  game.ClearMessages();
  Send::SendMsg(SendType::RecycleAllPeople);
  EXPECT_TRUE(Workers().empty());
  EXPECT_EQ(Reserved(1, 0), 0);
  EXPECT_EQ(Worlds().GetBuildLeftCount(), Floor(1, 1).BuildInfoList()[0]->maxCount - delivered);
  game.RunSeconds(1);
  EXPECT_EQ(game.CountOf(SendType::AddBuildCount), 0);
  EXPECT_EQ(Delivered(1, 0), delivered);
  EXPECT_EQ(worker->transform()->Find("Man/ResourceRoot")->childCount(), 0);
}

// Recycled in the middle of a cut, a worker comes back from the pool as new: its animator at its
// defaults, the tree it had chosen free for others.
TEST_F(CutPeopleTest, AWorkerRecycledMidCutComesBackFromThePoolAsNew) {
  OpenFloorZero();
  BuyFloorOne();
  CutPeopleProxy* worker = Workers().at(0);
  ASSERT_TRUE(RunUntil([&] { return worker->state == CutPeopleState::Cut; }, 60));
  auto* tree = worker->moveTarget->gameObject()->GetComponent<ResourceProxy>();
  ASSERT_TRUE(tree->isSelected);
  ASSERT_TRUE(worker->anim->GetBool("Axe"));
  Send::SendMsg(SendType::RecycleAllPeople);
  EXPECT_FALSE(tree->isSelected);
  EXPECT_FALSE(worker->anim->GetBool("Axe"));
  EXPECT_TRUE(worker->anim->GetBool("Move"));
  EXPECT_EQ(worker->fsm.ActiveStateId(), CutPeopleState::None);

  Send::SendMsg(SendType::CreateCutPeople);
  ASSERT_EQ(Workers().size(), 1u);
  EXPECT_EQ(Workers()[0], worker) << "taken from the pool again";
  EXPECT_EQ(worker->state, CutPeopleState::None);
  game.Step();
  EXPECT_EQ(worker->state, CutPeopleState::MoveToResource);
  EXPECT_EQ(worker->curCount, 0);
}

// The old world's worker goes when the new scene is ready; what it held belonged to the old world.
TEST_F(CutPeopleTest, AMoveToAnotherWorldLeavesThatWorldsConstructionAlone) {
  OpenFloorZero();
  BuyFloorOne();
  CutPeopleProxy* worker = Workers().at(0);
  ASSERT_TRUE(RunUntil([&] { return worker->state == CutPeopleState::Submit; }, 120));
  game.RunSeconds(worker->submitDuration + 0.02f);
  ASSERT_EQ(worker->curCount, 0);
  // Straight to the next world, without the screen's recycle, and its first floor bought at once.
  Send::SendMsg(SendType::ChangeWorld, {true});
  ASSERT_EQ(Worlds().CurWorldID(), 2);
  DamItemInfo& there = Floor(2, 0);
  test::Wallet().SetGold(there.GetUnlockCost(-1));
  there.TryUnlock();
  ASSERT_EQ(there.State(), UnlockState::WaitCount);
  game.ClearMessages();
  game.RunSeconds(0.5);
  EXPECT_EQ(game.CountOf(SendType::AddBuildCount), 0);
  EXPECT_EQ(there.BuildInfoList()[0]->BuildFinishCount(), 0);
  // Only the new world's worker holds a reservation there: the one tree it walks to.
  EXPECT_EQ(there.BuildInfoList()[0]->offsetCount, 1);
  EXPECT_FALSE(worker->gameObject()->activeSelf());
  ASSERT_EQ(Workers().size(), 1u);
  EXPECT_EQ(Workers()[0]->info, BuildMgr::Instance().GetCurList()[0]);
}

TEST_F(CutPeopleTest, TheOutlineOfBodyAndHatIsThinnerOutsideNormalWorlds) {
  OpenFloorZero();
  BuyFloorOne();
  const CutPeopleProxy* worker = Workers().at(0);
  const auto material = worker->bodyMesh->sharedMaterial;
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(worker->hatMesh->sharedMaterial, material);
  EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 0.1f);
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Normal);

  Send::SendMsg(SendType::ChangeWorld, {true});
  ASSERT_NE(Worlds().GetWorldType(), WorldType::Normal);
  test::Wallet().SetGold(Floor(2, 0).GetUnlockCost(-1));
  Floor(2, 0).TryUnlock();
  ASSERT_FALSE(Workers().empty());
  EXPECT_FLOAT_EQ(Workers().back()->bodyMesh->sharedMaterial->GetFloat("_Outline"), 0.05f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 0.05f) << "one material for every worker";
}

TEST_F(CutPeopleTest, ARestartMidConstructionNeitherCountsAPieceTwiceNorLosesOne) {
  OpenFloorZero();
  Crew(3, 5);
  BuyFloorOne();
  ASSERT_TRUE(RunUntil([] { return Delivered(1, 0) >= 4; }, 600));
  game.RunSeconds(0.15);  // pieces in the air and reservations held
  ASSERT_GT(Reserved(1, 0), 0);
  const int before = Delivered(1, 0);
  game.Restart();
  EXPECT_EQ(Delivered(1, 0), before);
  EXPECT_EQ(Reserved(1, 0), 0);
  game.ClearMessages();
  ASSERT_TRUE(RunUntil([] { return Floor(1, 1).State() == UnlockState::CountFinish; }, 20 * 60));
  const auto& entries = Floor(1, 1).BuildInfoList();
  const std::vector<BuildItemType> deliveries = Deliveries();
  EXPECT_EQ(std::count(deliveries.begin(), deliveries.end(), BuildItemType::Wood),
            entries[0]->maxCount - before);
  EXPECT_EQ(std::count(deliveries.begin(), deliveries.end(), BuildItemType::Sand), entries[1]->maxCount);
  EXPECT_EQ(Delivered(1, 0), entries[0]->maxCount);
  EXPECT_EQ(Delivered(1, 1), entries[1]->maxCount);
}

TEST_F(CutPeopleTest, WithoutAMeshToWalkOnAWorkerStaysPutAndTheFailureIsLoggedOnce) {
  OpenFloorZero();
  engine::NavWorld::Clear();
  BuyFloorOne();
  CutPeopleProxy* worker = Workers().at(0);
  const Vector3 at = worker->transform()->position();
  game.RunSeconds(10);
  EXPECT_EQ(worker->state, CutPeopleState::MoveToResource);
  EXPECT_EQ(worker->transform()->position(), at);
  EXPECT_EQ(game.log().Count("PathAgent: no way from"), 1);
}

TEST_F(CutPeopleTest, AnUpgradeSpeedsTheWorkerUpAtOnce) {
  OpenFloorZero();
  BuyFloorOne();
  CutPeopleProxy* worker = Workers().at(0);
  BuildItemInfo* record = BuildMgr::Instance().GetCurList()[0];
  ASSERT_TRUE(record->TryUpgrade(true, 10));
  EXPECT_FLOAT_EQ(worker->ai->maxSpeed, record->speed);
  EXPECT_EQ(worker->maxCount, record->capacity);
  EXPECT_GT(record->speed, 0.5f);
}

}  // namespace
}  // namespace rw
