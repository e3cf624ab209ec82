// The moving states drive real agents over the river-with-a-bridge scene: to a point, after a
// moving transform, without a finish action, and towards a place off the mesh.
#include <gtest/gtest.h>

#include <memory>

#include "actors/states/FSMTrigger.h"
#include "actors/states/FollowMoveState.h"
#include "actors/states/PackageState.h"
#include "actors/states/PointMoveState.h"
#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/PathAgent.h"
#include "nav/NavFixture.h"

namespace rw {
namespace {

using engine::Vector3;
// At this step and a speed of 4 an agent covers at most about 0.067 units a frame, so 60 frames
// make one second and 4 units.
constexpr float kFrame = 1.0f / 60;
constexpr float kSpeed = 4.0f;
constexpr float kReach = 0.5f;

enum class Id { None, Move, Done };

// A test actor: it steps its machine None --InitFinish--> Move --Submit--> Done every frame.
class WalkerProxy : public engine::Behaviour {
 public:
  engine::fsm::StateMachine<Id, FSMTrigger> machine;
  void Update() override { machine.Step(); }
};

// The two agent types name their speed limit differently, so overloads let the typed fixture set
// it without knowing which agent it has.
void SetSpeed(engine::NavMeshAgent* agent) { agent->speed = kSpeed; }
void SetSpeed(engine::PathAgent* agent) { agent->maxSpeed = kSpeed; }

// Builds one agent, one state under test and the machine around it. The tests differ only in the
// state handed to Build and in how the scene is stepped.
template <class Agent>
class MoveStateTest : public engine::test::NavFixture {
 protected:
  using PointState = PointMoveState<Id, FSMTrigger, Agent>;
  using FollowState = FollowMoveState<Id, FSMTrigger, Agent>;

  void SetUp() override { BuildRiverWithBridge(); }

  // The object is placed before the agent component is added, so the agent begins at its start
  // point and not at the origin.
  static Agent* AgentAt(Vector3 at) {
    engine::GameObject* object = engine::GameObject::Create("Walker");
    object->transform()->SetPosition(at);
    Agent* agent = object->AddComponent<Agent>();
    SetSpeed(agent);
    return agent;
  }

  // A walker on the agent's object with `state` as Move, started in None.
  static WalkerProxy* Build(Agent* agent, std::unique_ptr<engine::fsm::StateBase<FSMTrigger>> state) {
    // The `template` keyword is needed because the type of `agent` depends on the template
    // parameter; without it the `<` would parse as less-than.
    WalkerProxy* walker = agent->gameObject()->template AddComponent<WalkerProxy>();
    auto& machine = walker->machine;
    machine.AddState(Id::None, std::make_unique<PackageState<Id, FSMTrigger>>());
    machine.AddState(Id::Move, std::move(state));
    machine.AddState(Id::Done, std::make_unique<PackageState<Id, FSMTrigger>>());
    machine.AddEventTransition(FSMTrigger::ResourceMan_InitFinish, Id::None, Id::Move);
    machine.AddEventTransition(FSMTrigger::ResourceMan_Submit, Id::Move, Id::Done);
    machine.SetStartState(Id::None);
    machine.Start();
    // Fired after Start, since the transition leaves from None. The move state is entered inside
    // this call: tests read finishPos and isStopped as soon as Build returns, before any frame has
    // run.
    machine.Fire(FSMTrigger::ResourceMan_InitFinish);
    return walker;
  }

  // Frames until the walker leaves Move or `maxFrames` pass; returns the frames run.
  static int RunUntilDone(WalkerProxy* walker, int maxFrames, const std::function<void()>& eachFrame = {}) {
    // Done is checked before each step, so a return value equal to maxFrames usually means the
    // walker never got there. `eachFrame` runs ahead of the scene step, so a target moved by it is
    // already at its new place when the agent's frame runs.
    int frames = 0;
    while (frames < maxFrames && walker->machine.ActiveStateId() != Id::Done) {
      if (eachFrame) eachFrame();
      engine::Scene::Current().Step(kFrame);
      ++frames;
    }
    return frames;
  }

  // Counts the arrival and leaves the state, as every actor's finish action does.
  template <class State>
  std::function<void(State&)> Submit(WalkerProxy*& walker) {
    // `walker` is taken by reference because the state must exist before Build can return its
    // walker. The caller's pointer is still null here and is filled in by the time the action
    // runs, so that variable has to outlive the stepping.
    return [this, &walker](State&) {
      ++arrivals;
      walker->machine.Fire(FSMTrigger::ResourceMan_Submit);
    };
  }

  // GoogleTest makes a new fixture for each test, so the count starts from zero every time.
  int arrivals = 0;
};

using Agents = ::testing::Types<engine::NavMeshAgent, engine::PathAgent>;
// Every test below runs once with each agent type, so an expectation has to hold for both.
TYPED_TEST_SUITE(MoveStateTest, Agents);

// Start and goal lie on opposite banks at z -8. A straight walk of 12 units would take 180 frames,
// so the bound at the end, 2 * 12 / (4 / 60) = 360 frames, shows that the agent went round by the
// bridge.
TYPED_TEST(MoveStateTest, APointStateWalksOverTheBridgeArrivesOnceAndStopsTheAgent) {
  using Point = typename TestFixture::PointState;
  const Vector3 goal{6, 1, -8};
  auto* agent = this->AgentAt({-6, 1, -8});
  WalkerProxy* walker = nullptr;
  auto state = std::make_unique<Point>(
      agent, [] { return kReach; }, [&] { return goal; }, this->template Submit<Point>(walker));
  // The raw pointer is taken before the move; the machine then owns the state and keeps it alive
  // for the check below.
  Point* point = state.get();
  walker = this->Build(agent, std::move(state));
  EXPECT_EQ(point->finishPos, goal);
  EXPECT_FALSE(agent->isStopped());

  const int frames = this->RunUntilDone(walker, 3000);
  EXPECT_EQ(walker->machine.ActiveStateId(), Id::Done);
  EXPECT_EQ(this->arrivals, 1);
  EXPECT_TRUE(agent->isStopped());
  EXPECT_LE(Vector3::Distance(agent->transform()->position(), goal), kReach);
  // Up to the bridge at z 4 and back: more than twice the straight 12 units.
  EXPECT_GT(frames, 2 * 12 / (kSpeed * kFrame));
}

// The goal is 0.3 away and the reach is 0.5, so the agent has arrived before it moves. The action
// here fires no trigger, so the state stays active and calls it again each frame: 1 call after one
// step, 3 after three. An action that must run once has to leave the state itself, as Submit does.
TYPED_TEST(MoveStateTest, WithinRangeTheFinishActionRunsEveryFrameFromTheFirstStep) {
  auto* agent = this->AgentAt({-6, 1, 0});
  int calls = 0;
  WalkerProxy* walker = this->Build(agent, std::make_unique<typename TestFixture::PointState>(
                                               agent, [] { return kReach; },
                                               [] {
                                                 return Vector3{-6, 1, 0.3f};
                                               },
                                               [&](typename TestFixture::PointState&) { ++calls; }));
  engine::Scene::Current().Step(kFrame);
  EXPECT_EQ(calls, 1);
  engine::Scene::Current().Step(kFrame);
  engine::Scene::Current().Step(kFrame);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(walker->machine.ActiveStateId(), Id::Move);
}

// Target and agent start at opposite ends of opposite banks, so a state that kept the first
// position would end near z 8, far from where the target has gone by then.
TYPED_TEST(MoveStateTest, AFollowStateChasesAMovingTargetAndArrivesWhereItIsNow) {
  using Follow = typename TestFixture::FollowState;
  auto* agent = this->AgentAt({-6, 1, -8});
  engine::Transform* target = engine::GameObject::Create("Target")->transform();
  const Vector3 targetStart{6, 1, 8};
  target->SetPosition(targetStart);
  WalkerProxy* walker = nullptr;
  auto state = std::make_unique<Follow>(
      agent, [] { return kReach; }, [&] { return target; }, this->template Submit<Follow>(walker));
  Follow* follow = state.get();
  walker = this->Build(agent, std::move(state));
  EXPECT_EQ(follow->target, target);

  // The target walks down the far bank at half the agent's speed; every frame the agent heads for
  // where it is at that frame.
  const int frames = this->RunUntilDone(walker, 3000, [&] {
    // Half speed is 2 units a second, or about 0.033 a frame. The target stops at z -8, so it
    // stays beside the river even if the chase is long.
    const Vector3 at = target->position();
    if (at.z > -8) target->SetPosition({at.x, at.y, at.z - kSpeed / 2 * kFrame});
  });
  ASSERT_EQ(walker->machine.ActiveStateId(), Id::Done) << frames << " frames";
  EXPECT_EQ(this->arrivals, 1);
  EXPECT_LE(Vector3::Distance(agent->transform()->position(), target->position()), kReach);
  // Four units are two seconds of the target's walk, which proves that it really moved during the
  // chase.
  EXPECT_GT(Vector3::Distance(target->position(), targetStart), 4.0f);
  // The tolerance of 0.05 is a little more than the 0.033 the target moves in a frame, so the
  // destination may lag by one frame but not by two.
  EXPECT_NEAR(agent->destination().z, target->position().z, 0.05f);
  EXPECT_TRUE(agent->isStopped());
}

TYPED_TEST(MoveStateTest, WithoutAFinishActionTheAgentsArriveAndTheStatesStay) {
  // Created before the first step so that it sees everything logged. Calling an empty
  // std::function throws, and such a throw would show up here as a record rather than end the
  // test.
  engine::CapturingLogSink logs;
  auto* follower = this->AgentAt({-6, 1, 0});
  engine::Transform* target = engine::GameObject::Create("Target")->transform();
  target->SetPosition({-9, 1, 0});
  WalkerProxy* following =
      this->Build(follower, std::make_unique<typename TestFixture::FollowState>(
                                follower, [] { return kReach; }, [&] { return target; }, nullptr));
  auto* walker = this->AgentAt({-6, 1, 2});
  WalkerProxy* walking = this->Build(walker, std::make_unique<typename TestFixture::PointState>(
                                                 walker, [] { return kReach; },
                                                 [] {
                                                   return Vector3{-9, 1, 2};
                                                 },
                                                 nullptr));
  // Stepping the scene advances both walkers, though only `following` is watched. It never reaches
  // Done, so all 300 frames run; the 3 units to either goal need only about 45 at full speed.
  this->RunUntilDone(following, 300);
  EXPECT_EQ(following->machine.ActiveStateId(), Id::Move);
  EXPECT_EQ(walking->machine.ActiveStateId(), Id::Move);
  EXPECT_LE(Vector3::Distance(follower->transform()->position(), {-9, 1, 0}), kReach);
  EXPECT_LE(Vector3::Distance(walker->transform()->position(), {-9, 1, 2}), kReach);
  // A step that throws is caught and logged by the scene.
  EXPECT_TRUE(logs.Records().empty()) << logs.Records().front().message;
}

// The target shifts by 0.1 every frame, so the state faces a new unreachable place 300 times and
// still may warn only once. The start position is compared exactly: the agent must not even creep
// towards the nearest edge.
TYPED_TEST(MoveStateTest, APlaceOffTheMeshLeavesTheAgentStandingWithOneWarning) {
  engine::CapturingLogSink logs;
  const Vector3 start{-6, 1, 0};
  auto* agent = this->AgentAt(start);
  engine::Transform* target = engine::GameObject::Create("FarAway")->transform();
  target->SetPosition({200, 1, 200});
  WalkerProxy* walker =
      this->Build(agent, std::make_unique<typename TestFixture::FollowState>(
                             agent, [] { return kReach; }, [&] { return target; },
                             [&](typename TestFixture::FollowState&) { ++this->arrivals; }));
  this->RunUntilDone(walker, 300, [&] { target->Translate({0, 0, 0.1f}); });
  EXPECT_EQ(this->arrivals, 0);
  EXPECT_EQ(agent->transform()->position(), start);
  EXPECT_EQ(walker->machine.ActiveStateId(), Id::Move);
  EXPECT_EQ(logs.Count("no way from"), 1);
}

// Leaving the state by ResetTo, not by arriving, does not stop the agent; code that resets a
// machine and wants the agent to stand must stop it separately.
TYPED_TEST(MoveStateTest, AResetFromAMovingStateLeavesTheAgentGoing) {
  using Point = typename TestFixture::PointState;
  auto* agent = this->AgentAt({-6, 1, -8});
  WalkerProxy* walker = nullptr;
  walker = this->Build(agent, std::make_unique<Point>(
                                  agent, [] { return kReach; },
                                  [] {
                                    return Vector3{-6, 1, 8};
                                  },
                                  this->template Submit<Point>(walker)));
  this->RunUntilDone(walker, 30);
  walker->machine.ResetTo(Id::None);
  EXPECT_FALSE(agent->isStopped());
  const Vector3 resetAt = agent->transform()->position();
  // The machine is in None and nothing fires InitFinish, so any movement in these frames is the
  // agent's own. Half a second at full speed is 2 units, and the goal is 16 units from the start,
  // so it cannot arrive within the 60 frames of both runs.
  this->RunUntilDone(walker, 30);
  EXPECT_GT(Vector3::Distance(agent->transform()->position(), resetAt), 1.0f);
  EXPECT_EQ(this->arrivals, 0);
}

}  // namespace
}  // namespace rw
