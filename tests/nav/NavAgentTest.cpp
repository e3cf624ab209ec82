#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/PathAgent.h"
#include "nav/NavFixture.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class NavAgentTest : public NavFixture {
 protected:
  template <class Agent>
  Agent* Spawn(Vector3 at) {
    GameObject* object = GameObject::Create("Walker");
    object->transform()->SetPosition(at);
    return object->AddComponent<Agent>();
  }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Scene::Current().Step(kFrame);
  }

  // Runs frames until `done` or `maxFrames`, checking no frame moves the agent further than
  // `speed` allows; returns the frames run and the way walked.
  template <class Done>
  static std::pair<int, float> WalkUntil(Component* agent, float speed, int maxFrames, Done done) {
    float walked = 0;
    int frames = 0;
    while (frames < maxFrames && !done()) {
      const Vector3 before = agent->transform()->position();
      Scene::Current().Step(kFrame);
      const float step = Vector3::Distance(before, agent->transform()->position());
      EXPECT_LE(step, speed * kFrame + 1e-4f) << "a jump at frame " << frames;
      walked += step;
      ++frames;
    }
    return {frames, walked};
  }
};

TEST_F(NavAgentTest, ANavMeshAgentWalksOverTheBridgeAtItsSpeedAndArrives) {
  BuildRiverWithBridge();
  auto* agent = Spawn<NavMeshAgent>({-6, 1, -8});
  agent->speed = 2.0f;
  ASSERT_TRUE(agent->SetDestination({6, 1, -8}));
  const float length = agent->remainingDistance();
  EXPECT_GT(length, 2 * 12.0f);  // up to the bridge at z 4 and back down to z -8
  EXPECT_FALSE(agent->hasArrived());

  std::vector<Vector3> trail;
  const auto [frames, walked] = WalkUntil(agent, agent->speed, 3000, [&] {
    trail.push_back(agent->transform()->position());
    return agent->hasArrived();
  });
  ASSERT_TRUE(agent->hasArrived());
  EXPECT_NEAR(walked, length, 0.01f);
  // Full-speed frames all the way, but the last one.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(length / (agent->speed * kFrame))));
  ExpectCrossesOnlyOnTheBridge(trail);
  EXPECT_NEAR(agent->transform()->position().x, 6, 0.01f);
  EXPECT_NEAR(agent->transform()->position().z, -8, 0.01f);
  EXPECT_TRUE(agent->isOnNavMesh());
}

// On every leg of the way over the bridge, and across each corner, the walker faces the way it
// went that frame; told not to turn, it keeps the way it faced at the start.
TEST_F(NavAgentTest, AWalkerFacesTheWayItGoesOnEveryLeg) {
  for (const bool turning : {true, false}) {
    SCOPED_TRACE(turning ? "turning" : "not turning");
    BuildRiverWithBridge();
    auto* agent = Spawn<NavMeshAgent>({-6, 1, -8});
    agent->updateRotation = turning;
    const Quaternion start = Quaternion::Euler(0, 30, 0);
    agent->transform()->SetRotation(start);
    ASSERT_TRUE(agent->SetDestination({6, 1, -8}));
    std::vector<Vector3> headings;
    WalkUntil(agent, agent->speed, 3000, [&, before = agent->transform()->position()]() mutable {
      const Vector3 now = agent->transform()->position();
      const Vector3 went{now.x - before.x, 0, now.z - before.z};
      before = now;
      if (went.sqrMagnitude() < 1e-8f) return agent->hasArrived();
      const Vector3 facing = agent->transform()->forward();
      const Vector3 expected = turning ? went.normalized() : start * Vector3::forward();
      EXPECT_GT(Vector3::Dot(facing, expected), 0.9999f) << "after " << headings.size() << " steps";
      if (headings.empty() || Vector3::Dot(headings.back(), went.normalized()) < 0.99f)
        headings.push_back(went.normalized());
      return agent->hasArrived();
    });
    ASSERT_TRUE(agent->hasArrived());
    EXPECT_GE(headings.size(), 3u) << "up to the bridge, over it and down the far bank";
    TearDown();
  }
}

// Along a straight leg the walker's turn is not set again while it would come out the same; a turn
// given to it from elsewhere is faced out of on its next step, below a turned parent too (turned
// as the service area of a lock world is).
TEST_F(NavAgentTest, AWalkerTurnedFromElsewhereFacesItsWayAgainOnItsNextStep) {
  BuildRiverWithBridge();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetEulerAngles({0, 180, 0});
  auto* agent = Spawn<NavMeshAgent>({-6, 1, 0});
  agent->transform()->SetParent(ground->transform());
  ASSERT_TRUE(agent->SetDestination({-10, 1, 0}));
  Frames(10);
  const Vector3 way{-1, 0, 0};
  ASSERT_GT(Vector3::Dot(agent->transform()->forward(), way), 0.9999f);
  // Most steps along the leg go the very same way, bit for bit, as the step before.
  for (int step = 0; step < 20; ++step) {
    agent->transform()->SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_GT(Vector3::Dot(agent->transform()->forward(), way), 0.9999f) << "step " << step;
  }
}

TEST_F(NavAgentTest, AStoppedAgentStaysAndGoesOnWhenResumed) {
  BuildRiverWithBridge();
  auto* agent = Spawn<NavMeshAgent>({-6, 1, 0});
  ASSERT_TRUE(agent->SetDestination({-10, 1, 0}));
  Frames(10);
  const Vector3 stoppedAt = agent->transform()->position();
  const float left = agent->remainingDistance();
  agent->SetStopped(true);
  Frames(30);
  EXPECT_EQ(agent->transform()->position(), stoppedAt);
  EXPECT_FLOAT_EQ(agent->remainingDistance(), left);
  agent->SetStopped(false);
  Frames(10);
  EXPECT_NEAR(agent->remainingDistance(), left - 10 * kFrame * agent->speed, 1e-3f);
  Frames(120);
  EXPECT_TRUE(agent->hasArrived());
}

// An agent with nothing left to walk is out of the frame's turns; every call that can set it going
// again brings it back.
TEST_F(NavAgentTest, AnAgentThatArrivedSetsOffAgainForEachCallThatSendsIt) {
  struct Case {
    const char* name;
    std::function<void(NavMeshAgent*, Vector3)> send;
  };
  const std::vector<Case> cases = {
      {"a new destination", [](NavMeshAgent* agent, Vector3 to) { agent->SetDestination(to); }},
      {"a destination while stopped, then a resume",
       [](NavMeshAgent* agent, Vector3 to) {
         agent->SetStopped(true);
         agent->SetDestination(to);
         Frames(20);
         EXPECT_TRUE(agent->Arrived(1000)) << "it waits where it stopped";
         agent->SetStopped(false);
       }},
      {"a warp, then a new destination",
       [](NavMeshAgent* agent, Vector3 to) {
         ASSERT_TRUE(agent->Warp({-7, 1, 1}));
         agent->SetDestination(to);
       }},
      {"hidden and shown again, then a new destination",
       [](NavMeshAgent* agent, Vector3 to) {
         agent->gameObject()->SetActive(false);
         Frames(5);
         agent->gameObject()->SetActive(true);
         agent->SetDestination(to);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildRiverWithBridge();
    auto* agent = Spawn<NavMeshAgent>({-6, 1, 0});
    ASSERT_TRUE(agent->SetDestination({-9, 1, 0}));
    Frames(120);
    ASSERT_TRUE(agent->hasArrived());
    Frames(30);
    const Vector3 goal{-6, 1, -6};
    c.send(agent, goal);
    Frames(240);
    EXPECT_TRUE(agent->hasArrived());
    EXPECT_NEAR(agent->transform()->position().x, goal.x, 0.01f);
    EXPECT_NEAR(agent->transform()->position().z, goal.z, 0.01f);
    TearDown();
  }
}

// A rescan that changes the meshes plans the way of a stopped agent again at once, as it would
// every frame; an agent destroyed while it waited is no longer asked.
TEST_F(NavAgentTest, ARescanReplansAStoppedAgentBeforeItResumes) {
  BuildBanks();
  GameObject* bridge = BuildBridge();
  NavWorld::Scan(Scene::Current());
  auto* agent = Spawn<NavMeshAgent>({-6, 1, 4.5f});
  auto* gone = Spawn<NavMeshAgent>({-6, 1, 4.5f});
  for (NavMeshAgent* waiting : {agent, gone}) {
    ASSERT_TRUE(waiting->SetDestination({6, 1, 4.5f}));
    waiting->SetStopped(true);
  }
  Frames(30);
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  GameObject::Destroy(gone->gameObject());
  Frames(1);

  bridge->SetActive(false);
  NavWorld::Scan(Scene::Current());
  Frames(1);
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
  EXPECT_EQ(agent->transform()->position(), (Vector3{-6, 1, 4.5f}));
}

TEST_F(NavAgentTest, WarpSnapsOntoTheMeshOrRefusesAPointFarFromIt) {
  BuildRiverWithBridge();
  auto* agent = Spawn<NavMeshAgent>({-6, 1, 0});
  ASSERT_TRUE(agent->SetDestination({-10, 1, 0}));

  EXPECT_TRUE(agent->Warp({8, 1.6f, 3}));
  EXPECT_NEAR(agent->transform()->position().y, kBankTop, 0.1f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  Frames(10);
  EXPECT_NEAR(agent->transform()->position().x, 8, 1e-4f);

  const Vector3 before = agent->transform()->position();
  EXPECT_FALSE(agent->Warp({40, 1, 0}));
  EXPECT_EQ(agent->transform()->position(), before);

  agent->transform()->SetPosition({0, -3, -5});
  EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, ABoatSailsTheWaterMesh) {
  BuildRiverWithBridge();
  auto* boat = Spawn<NavMeshAgent>({0, 0, -9});
  boat->area = NavArea::Water;
  EXPECT_TRUE(boat->isOnNavMesh());
  ASSERT_TRUE(boat->SetDestination({1, 0, -2}));
  EXPECT_FALSE(boat->SetDestination({-7, 1, -2}));
}

// An agent whose way cannot be planned logs it once, stays where it is, never arrives, and the
// frames go on.
TEST_F(NavAgentTest, NoWayIsLoggedOnceAndTheAgentStaysPut) {
  struct Case {
    const char* name;
    bool ground;
    Vector3 destination;
    const char* logged;
  };
  for (const Case& c : {Case{"off the mesh", true, {-40, 1, 0}, "on the navigation mesh"},
                        Case{"no walkable ground", false, {-6, 1, 2}, "there is no navigation mesh"}}) {
    SCOPED_TRACE(c.name);
    if (c.ground)
      BuildRiverWithBridge();
    else
      NavWorld::Scan(Scene::Current());
    CapturingLogSink log;
    auto* walker = Spawn<PathAgent>({-6, 1, 0});
    auto* agent = Spawn<NavMeshAgent>({-6, 1, 0});
    EXPECT_FALSE(agent->SetDestination(c.destination));
    for (int i = 0; i < 60; ++i) {
      walker->SetDestination(c.destination);
      agent->SetDestination(c.destination);
      Frames(1);
    }
    EXPECT_EQ(log.Count(c.logged), 2) << "once for each agent";
    for (NavMover* mover : {static_cast<NavMover*>(walker), static_cast<NavMover*>(agent)}) {
      EXPECT_EQ(mover->transform()->position(), (Vector3{-6, 1, 0}));
      EXPECT_FALSE(mover->hasPath());
      EXPECT_FALSE(mover->Arrived(1000));
      EXPECT_TRUE(std::isinf(mover->remainingDistance()));
    }
    TearDown();
  }
}

TEST_F(NavAgentTest, APathAgentChasesAMovingTargetAtItsMaximumSpeed) {
  BuildRiverWithBridge();
  auto* worker = Spawn<PathAgent>({-8, 1, -6});
  worker->maxSpeed = 3.0f;
  // The target walks along the far bank at 0.5 units a second; the worker sets it every frame.
  Vector3 target{5, 1, -6};
  const auto [frames, walked] = WalkUntil(worker, worker->maxSpeed, 3000, [&] {
    target.z += 0.5f * kFrame;
    worker->SetDestination(target);
    return Vector3::Distance(worker->transform()->position(), target) <= 0.2f;
  });
  EXPECT_LT(frames, 3000);
  EXPECT_GT(walked, 2 * 10.0f) << "round by the bridge";
  EXPECT_GT(worker->transform()->position().x, kRiverHalfWidth);
}

TEST_F(NavAgentTest, AStoppedPathAgentWaitsAndItsWayFollowsARescan) {
  BuildBanks();
  GameObject* bridge = BuildBridge();
  NavWorld::Scan(Scene::Current());
  auto* worker = Spawn<PathAgent>({-6, 1, 4.5f});
  worker->SetStopped(true);
  worker->SetDestination({6, 1, 4.5f});
  Frames(30);
  EXPECT_EQ(worker->transform()->position(), (Vector3{-6, 1, 4.5f}));
  EXPECT_EQ(worker->pathStatus(), NavPathStatus::Complete);

  bridge->SetActive(false);
  NavWorld::Scan(Scene::Current());
  worker->SetStopped(false);
  Frames(600);
  EXPECT_EQ(worker->pathStatus(), NavPathStatus::Partial);
  EXPECT_FALSE(worker->reachedEndOfPath());
  EXPECT_LT(worker->transform()->position().x, -kRiverHalfWidth);
}

}  // namespace
}  // namespace engine::test
