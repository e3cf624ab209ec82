// Service visitors in the booted lock world: ten per docked boat, each to a free place of an open
// station, a short stay, out through the shop doors and back to the pool.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "actors/ServiceShopDoorProxy.h"
#include "actors/people/ServicePeopleProxy.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "facilities/lock/ServiceInfo.h"
#include "facilities/lock/ServiceItemView.h"
#include "facilities/lock/ServiceView.h"
#include "framework/Send.h"
#include "game/FirstScene.h"
#include "harness/LockTraffic.h"
#include "scene/SceneTestSupport.h"
#include "types/DarkType.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

using engine::Transform;
using engine::Vector3;
using test::GameHarness;
using test::RunUntil;

// Drives the booted lock world frame by frame and checks its service visitors from outside: where
// they go, how long they stay, which way they face and what they give back. Visits begin with an
// AddServicePeopleCount message; the tests then step the harness and read peopleCount, the people
// list and each station's place flags, in which true means free. One test sends no visitors and
// moves plain colliders through the shop doors instead.
constexpr int kLock = 2;
constexpr float kFrame = GameDriver::kFrameTime;

ServiceInfo& Services() { return *WorldMgr::Instance().GetWorld(kLock)->serviceInfo; }
ServiceView& Area() { return test::Scene().Service(); }

// Counts over the whole scene and not over PeopleList, so a visitor dropped from the list but left
// active still shows.
int ActiveVisitors() {
  int count = 0;
  for (const auto& object : engine::Scene::Current().objects()) {
    if (!object->IsDestroyed() && object->activeInHierarchy() &&
        object->GetComponent<ServicePeopleProxy>() != nullptr)
      ++count;
  }
  return count;
}

class ServiceVisitorTest : public ::testing::Test {
 protected:
  // The lock world with two lanes and its first two stations open.
  ServiceVisitorTest() {
    test::SaveOpenFloors(kLock, 2, 1);
    test::RestartIn(game, kLock);
    for (int i = 0; i < 2; ++i) {
      Services().InfoList()[i]->SetState(UnlockState::Unlock);
      Area().CreateView(i);
    }
    // Runs only once both stations are unlocked and have their views, so neither action finds the
    // other station missing.
    for (int i = 0; i < 2; ++i) Services().InfoList()[i]->unlockAction();
  }

  // A ref in the list can be empty; those are left out, so callers need no null check.
  std::vector<ServicePeopleProxy*> Walking() const {
    std::vector<ServicePeopleProxy*> found;
    for (const auto& ref : Area().PeopleList()) {
      if (ServicePeopleProxy* people = ref.get()) found.push_back(people);
    }
    return found;
  }

  GameHarness game;
};

TEST_F(ServiceVisitorTest, TenVisitorsShareTheFreePlacesStayOneToThreeSecondsAndLeaveThroughTheExit) {
  // Two places in each of two stations make four, fewer than the ten visitors, so some may find
  // none free and go straight out.
  ASSERT_TRUE(Area().GetItemView(0)->TargetStateList().size() == 2 &&
              Area().GetItemView(1)->TargetStateList().size() == 2);
  game.log().Clear();
  Send::SendMsg(SendType::AddServicePeopleCount);
  ASSERT_EQ(Services().peopleCount, ServiceInfo::SERVICE_PEOPLE_COUNT);

  struct Visit {
    int station = -1;
    int place = -1;
    double useStart = -1;
    double useEnd = -1;
    bool bag = false;
  };
  // One visit per spawn: a pooled visitor comes back for another visit.
  std::vector<Visit> visits;
  // Holds an index into visits and not a pointer, since emplace_back may move the elements.
  std::map<const ServicePeopleProxy*, std::size_t> current;
  std::map<const ServicePeopleProxy*, ServicePeopleState> last;
  int straightOut = 0;
  double t = 0;
  // The run is over only when no visitor is still due and none is walking. The 90 s limit ends a
  // stuck run, which the checks below then report.
  while (t < 90 && (Services().peopleCount > 0 || !Area().PeopleList().empty())) {
    game.Step();
    t += kFrame;
    // No two visitors hold one place, and a place held is marked taken.
    std::set<std::pair<int, int>> held;
    for (ServicePeopleProxy* people : Walking()) {
      const ServicePeopleState s = people->State();
      // A visitor not seen before, or marked None when it went back to the pool, opens a new
      // visit. One first seen in Leave never held a place, so it counts as straight out.
      if (!last.contains(people) || last[people] == ServicePeopleState::None) {
        current[people] = visits.size();
        visits.emplace_back();
        if (s == ServicePeopleState::Leave) ++straightOut;
      }
      Visit& visit = visits[current[people]];
      if (s == ServicePeopleState::MoveToTarget || s == ServicePeopleState::Use) {
        // held is new each frame, so a failed insert means two visitors at one place at once,
        // while using a place again later is fine.
        const std::pair<int, int> place{people->ServiceIndex(), people->TargetIndex()};
        EXPECT_TRUE(held.insert(place).second) << place.first << "/" << place.second;
        EXPECT_FALSE(Area().GetItemView(place.first)->TargetStateList()[place.second]);
        visit.station = place.first;
        visit.place = place.second;
      }
      if (s == ServicePeopleState::Use && last[people] != ServicePeopleState::Use) visit.useStart = t;
      if (s == ServicePeopleState::Leave && last[people] == ServicePeopleState::Use) {
        visit.useEnd = t;
        visit.bag = people->ShoppingBag()->activeSelf();
        // The place is free again as the visitor starts to leave.
        EXPECT_TRUE(Area().GetItemView(visit.station)->TargetStateList()[visit.place]);
      }
      last[people] = s;
    }
    // A visitor back in the pool no longer comes up in Walking, so its last state would stay Leave
    // and its next visit would be written over the old one. Reading through the stored pointers
    // relies on pooled visitors being switched off and not destroyed.
    for (auto& [people, s] : last) {
      if (!people->gameObject()->activeInHierarchy()) s = ServicePeopleState::None;
    }
  }
  EXPECT_EQ(visits.size(), static_cast<std::size_t>(ServiceInfo::SERVICE_PEOPLE_COUNT));
  EXPECT_TRUE(Area().PeopleList().empty());
  EXPECT_EQ(ActiveVisitors(), 0);
  int served = 0;
  for (const Visit& visit : visits) {
    if (visit.useStart < 0) continue;
    ++served;
    ASSERT_GT(visit.useEnd, 0);
    // Start and end are each noticed on a frame, so the measured stay may be a little off at
    // either end; hence two frames of slack around 1 and 3 s.
    EXPECT_GE(visit.useEnd - visit.useStart, 1 - 2 * kFrame);
    EXPECT_LE(visit.useEnd - visit.useStart, 3 + 2 * kFrame);
    EXPECT_EQ(visit.bag, visit.station == 1) << visit.station;
  }
  EXPECT_GE(served, 4);
  EXPECT_EQ(served + straightOut, ServiceInfo::SERVICE_PEOPLE_COUNT);
  for (int station = 0; station < 2; ++station) {
    for (bool free : Area().GetItemView(station)->TargetStateList()) EXPECT_TRUE(free);
  }
  for (const auto& record : game.log().Records())
    EXPECT_NE(record.type, engine::LogType::Error) << record.message;
}

// Walking in and out, across every corner of their ways, the visitors face the way they went that
// frame, though their area stands turned in the world.
TEST_F(ServiceVisitorTest, WalkingVisitorsFaceTheWayTheyGo) {
  Send::SendMsg(SendType::AddServicePeopleCount);
  // Where each walking visitor stood the frame before, and the way it went last.
  std::map<const ServicePeopleProxy*, Vector3> was;
  std::map<const ServicePeopleProxy*, Vector3> heading;
  int steps = 0;
  int turns = 0;
  for (double t = 0; t < 90 && (Services().peopleCount > 0 || !Area().PeopleList().empty()); t += kFrame) {
    game.Step();
    // Built anew each frame, so a visitor that stops to use a place drops out of was; its first
    // frame of walking again only records where it stands.
    std::map<const ServicePeopleProxy*, Vector3> now;
    for (ServicePeopleProxy* people : Walking()) {
      const ServicePeopleState s = people->State();
      if (s != ServicePeopleState::MoveToTarget && s != ServicePeopleState::Leave) continue;
      const Transform* body = people->transform();
      now[people] = body->position();
      if (!was.contains(people)) continue;
      const Vector3 went{now[people].x - was[people].x, 0, now[people].z - was[people].z};
      if (went.sqrMagnitude() < 1e-8f) continue;
      ++steps;
      // A dot product of 0.9999 allows about 0.8 degrees between facing and way; the 0.99 that
      // marks a turn below is about 8 degrees.
      EXPECT_GT(Vector3::Dot(body->forward(), went.normalized()), 0.9999f) << "at " << t << " s";
      // Unlike was, heading outlives a stay and a trip to the pool, so a change of way across
      // either also counts as a turn.
      if (heading.contains(people) && Vector3::Dot(heading[people], went.normalized()) < 0.99f) ++turns;
      heading[people] = went.normalized();
    }
    was = std::move(now);
  }
  EXPECT_TRUE(Area().PeopleList().empty());
  EXPECT_GT(steps, 1000);
  EXPECT_GE(turns, 3) << "the ways turn at their corners";
}

TEST_F(ServiceVisitorTest, EveryPlaceOfEveryStationLiesOnTheLandMeshWithAWayInAndOut) {
  Services().InfoList()[2]->SetState(UnlockState::Unlock);
  Area().CreateView(2);
  const engine::NavMesh* land = engine::NavWorld::Mesh(engine::NavArea::Land);
  ASSERT_NE(land, nullptr);
  const Vector3 from = Area().GetCreatePoint()->position();
  const Vector3 out = Area().GetOutPoint()->position();
  for (int station = 0; station < ServiceInfo::MAX_SERVICE; ++station) {
    const ServiceItemView& view = *Area().GetItemView(station);
    ASSERT_FALSE(view.TargetStateList().empty()) << station;
    for (int place = 0; place < static_cast<int>(view.TargetStateList().size()); ++place) {
      SCOPED_TRACE(testing::Message() << station << "/" << place);
      const Vector3 at = view.GetTargetPoint(place)->position();
      // The search is tight sideways, 0.1, and looser in height, 0.5, so a place beside the mesh
      // fails while one slightly above it passes.
      const auto onMesh = land->NearestPoint(at, {0.1f, 0.5f, 0.1f});
      ASSERT_TRUE(onMesh.has_value());
      std::vector<Vector3> corners;
      EXPECT_EQ(land->FindPath(from, at, corners), engine::NavPathStatus::Complete);
      EXPECT_EQ(land->FindPath(at, out, corners), engine::NavPathStatus::Complete);
    }
  }
}

TEST_F(ServiceVisitorTest, TheShopDoorsStayOpenUntilTheLastOneInsideHasLeft) {
  Transform* doors = Area().GetItemView(0)->ItemGO()->transform()->Find("Unlock/ShopDoor");
  ASSERT_NE(doors, nullptr);
  ASSERT_NE(doors->gameObject()->GetComponent<ServiceShopDoorProxy>(), nullptr);
  const Transform* left = doors->GetChild(0);
  const Transform* right = doors->GetChild(1);
  const Vector3 outside = doors->position() + Vector3{0, 0, -4};
  // A bare object with a small sphere on the people layer is enough here, so the test alone
  // decides who is inside and when.
  auto walker = [&outside] {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    go->SetLayer(kPeopleLayer);
    go->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    go->transform()->SetPosition(outside);
    return go->transform();
  };
  Transform* first = walker();
  Transform* second = walker();
  game.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(left->localPosition().x, 0);

  struct Step {
    Transform* who;
    bool in;
    float doorX;
  };
  // The third step is the one that matters: the first walker leaves while the second is still
  // inside, so doors that closed on any exit would fail there. Only the fourth brings them back to
  // 0.
  for (const Step& step : {Step{first, true, ServiceShopDoorProxy::DOOR_OFFSET_X},
                           Step{second, true, ServiceShopDoorProxy::DOOR_OFFSET_X},
                           Step{first, false, ServiceShopDoorProxy::DOOR_OFFSET_X}, Step{second, false, 0}}) {
    step.who->SetPosition(step.in ? doors->position() : outside);
    game.RunSeconds(ServiceShopDoorProxy::DOOR_MOVE_TIME + 0.1);
    EXPECT_NEAR(left->localPosition().x, step.doorX, 1e-4);
    EXPECT_NEAR(right->localPosition().x, -step.doorX, 1e-4);
  }
}

TEST_F(ServiceVisitorTest, LeavingTheWorldSendsEveryVisitorBackAndGivesEveryPlaceBack) {
  Send::SendMsg(SendType::AddServicePeopleCount);
  ASSERT_GT(RunUntil(game, [] { return Area().PeopleList().size() >= 3; }), 0);
  // Gives the visitors time to hold a place, which placeTaken confirms; with none taken, the
  // checks after the change would show nothing.
  game.RunSeconds(1.5);
  bool placeTaken = false;
  for (int station = 0; station < 2; ++station) {
    for (bool free : Area().GetItemView(station)->TargetStateList()) placeTaken |= !free;
  }
  ASSERT_TRUE(placeTaken);
  game.ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Last});
  ASSERT_GT(RunUntil(game, [this] { return game.CountOf(SendType::ChangeFinish) > 0; }), 0);
  EXPECT_EQ(ActiveVisitors(), 0);
  EXPECT_EQ(Services().peopleCount, 0);
  int given = 0;
  // The third argument is the new state of the place, so true means it was given back.
  for (const auto& m : game.MessagesOf(SendType::SetServiceTargetState))
    given += ArgAt<bool>(m.args, 2) ? 1 : 0;
  EXPECT_GT(given, 0);

  // The fade lifts before the way back.
  game.RunSeconds(2);
  // The ChangeFinish of the way out is still on record; left there, it would end the wait below at
  // once.
  game.ClearMessages();
  Send::SendMsg(SendType::EnableDark, {DarkType::Next});
  ASSERT_GT(RunUntil(game, [this] { return game.CountOf(SendType::ChangeFinish) > 0; }), 0);
  EXPECT_TRUE(Area().PeopleList().empty());
  for (int station = 0; station < 2; ++station) {
    for (bool free : Area().GetItemView(station)->TargetStateList()) EXPECT_TRUE(free);
  }
}

}  // namespace
}  // namespace rw
