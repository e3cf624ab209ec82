/*
 * Drives coroutine routines through the current scene and checks in which frame each wait ends.
 * SetUp makes a Host behaviour that the routines are bound to, Run starts one on it, and Frames
 * steps the scene by a fixed time. Routines report through steps, a counter or the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override { Scene::DestroyCurrent(); }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Scene::Current().Step(dt);
  }
  RoutineHandle Run(Routine routine) { return Scene::Current().routines().Start(host, std::move(routine)); }

  Host* host = nullptr;
  std::vector<std::string> steps;
};

// The coroutine frame holds only the reference, so the vector must outlive the last resumption;
// here it is a fixture member.
Routine Waits(std::vector<std::string>& steps) {
  steps.push_back("begin");
  co_await WaitForFrame{};
  steps.push_back("frame");
  co_await WaitForSeconds{0.25f};
  steps.push_back("seconds");
  co_await WaitForEndOfFrame{};
  steps.push_back("end of frame");
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenResumesByItsWaits) {
  Run(Waits(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
  Frames(1);
  EXPECT_EQ(steps.back(), "frame");
  Frames(2);  // 0.2 s of the 0.25 s wait
  EXPECT_EQ(steps.back(), "frame");
  // The third step brings the wait to 0.3 s, past 0.25 s, and the end-of-frame wait begun then
  // ends within the same frame.
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"begin", "frame", "seconds", "end of frame"}));
}

Routine ScaledAndReal(std::vector<std::string>& steps, bool real) {
  if (real) {
    co_await WaitForSecondsRealtime{0.3f};
  } else {
    co_await WaitForSeconds{0.3f};
  }
  steps.push_back(real ? "real" : "scaled");
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZero) {
  // With scale 0 the five steps add 0.5 s of real time, enough for the 0.3 s wait, but no scaled
  // time.
  Time::timeScale = 0;
  Run(ScaledAndReal(steps, false));
  Run(ScaledAndReal(steps, true));
  Frames(5);
  EXPECT_EQ(steps, (std::vector<std::string>{"real"}));
  Time::timeScale = 1;
  Frames(4);
  EXPECT_EQ(steps, (std::vector<std::string>{"real", "scaled"}));
}

Routine Child(std::vector<std::string>& steps) {
  steps.push_back("child");
  co_await WaitForFrame{};
  steps.push_back("child done");
}

Routine Parent(std::vector<std::string>& steps) {
  co_await Child(steps);
  steps.push_back("parent");
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeItsParentGoesOn) {
  Run(Parent(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"child"}));
  // One frame ends the child's wait, and the parent goes on in that same frame.
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"child", "child done", "parent"}));
}

Routine Forever(int& ticks) {
  while (true) {
    ++ticks;
    co_await WaitForFrame{};
  }
}

TEST_F(RoutineTest, StoppedByHandleOrByItsHostGoingAway) {
  int stopped = 0, deactivated = 0;
  RoutineHandle handle = Run(Forever(stopped));
  Run(Forever(deactivated));
  Frames(2);
  Scene::Current().routines().Stop(handle);
  host->gameObject()->SetActive(false);
  Frames(3);
  // One tick at the start and one in each of two frames make 3; the three later frames add none.
  EXPECT_EQ(stopped, 3);
  EXPECT_EQ(deactivated, 3);
  EXPECT_FALSE(Scene::Current().routines().IsRunning(handle));
}

Routine Throws() {
  co_await WaitForFrame{};
  throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
  CapturingLogSink log;
  Log::SetConsoleEnabled(false);
  RoutineHandle handle = Run(Throws());
  // The first frame resumes the routine, which throws; the second shows that the scene still
  // steps.
  Frames(2);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains(LogType::Exception, "routine broke"));
  EXPECT_FALSE(Scene::Current().routines().IsRunning(handle));
}

}  // namespace
}  // namespace engine
