/*
 * These tests check how coroutines started through CoDelegator are stopped, by handle, by routine
 * object or by name, while others keep running. The routines count their ticks into the test's own
 * integers, and the fixture drives the current scene frame by frame. A routine runs up to its
 * first wait inside StartRoutine, so every count is one higher than the frames stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "framework/CoDelegator.h"

namespace rw {
namespace {

// The counter is held by reference across frames, so it must outlive the routine.
engine::Routine Forever(int& ticks) {
  while (true) {
    ++ticks;
    co_await engine::WaitForFrame{};
  }
}

engine::Routine Once(int& ticks) {
  ++ticks;
  co_return;
}

class CoDelegatorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::Reset(); }
  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Scene::Current().Step(0.1f);
  }
};

struct Target {
  engine::Routine routine;
  engine::RoutineHandle handle;
};

TEST_F(CoDelegatorTest, ARoutineStopsByItsHandleItsObjectOrItsNameAndTheOthersGoOn) {
  struct Case {
    const char* way;
    std::function<void(const Target&)> stop;
  };
  for (const Case& c : {
           Case{"handle", [](const Target& t) { CoDelegator::StopRoutine(t.handle); }},
           Case{"routine object", [](const Target& t) { CoDelegator::StopRoutine(t.routine); }},
           Case{"name", [](const Target&) { CoDelegator::StopRoutine(std::string("Target")); }},
       }) {
    SCOPED_TRACE(c.way);
    int targetTicks = 0, otherTicks = 0;
    Target target{Forever(targetTicks), {}};
    target.handle = CoDelegator::StartRoutine(target.routine, "Target");
    // Starting takes the coroutine out of the object but leaves the handle in it, which is what
    // makes stopping by object possible.
    EXPECT_FALSE(target.routine.valid());
    EXPECT_EQ(target.routine.started(), target.handle);
    CoDelegator::StartRoutine(Forever(otherTicks), "Other");
    Frames(2);
    c.stop(target);
    Frames(3);
    // One tick at the start and two from the frames before the stop; the other routine adds three
    // more and reaches 6.
    EXPECT_EQ(targetTicks, 3);
    EXPECT_EQ(otherTicks, 6);
    EXPECT_FALSE(engine::Scene::Current().routines().IsRunning(target.handle));
    // Each case needs a new scene, or the "Other" routine of the last one would go on ticking a
    // counter that has gone out of scope.
    TearDown();
  }
}

TEST_F(CoDelegatorTest, ARoutineObjectThatEndedOrNeverStartedStopsNothing) {
  int onceTicks = 0, laterTicks = 0;
  engine::Routine ended = Once(onceTicks);
  CoDelegator::StartRoutine(ended);
  EXPECT_EQ(onceTicks, 1);
  Frames(1);
  // The next routine may well live where the ended one did.
  engine::RoutineHandle later = CoDelegator::StartRoutine(Forever(laterTicks));
  CoDelegator::StopRoutine(ended);
  CoDelegator::StopRoutine(engine::Routine{});
  Frames(2);
  EXPECT_TRUE(engine::Scene::Current().routines().IsRunning(later));
  EXPECT_EQ(laterTicks, 3);
}

}  // namespace
}  // namespace rw
