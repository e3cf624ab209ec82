/*
 * Feeds simulated touches, mouse buttons and wheel turns through the frame driver and checks what
 * Input reports in each frame. InputSimulator calls only queue an event; the next Frame() steps
 * the scene, which hands queued events to Input, and the expectations then read the result. The
 * tests therefore alternate between queueing, stepping one frame and reading. Input, Time and the
 * current scene are process-wide state, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Scene::DestroyCurrent();
    Input::Reset();
    // This flag decides whether a Tap becomes a touch or a mouse press, so a value left on would
    // leak into later tests.
    Input::touchSupported = false;
    Time::Reset();
  }

  // One frame of the scene's frame driver, which advances the input first.
  static void Frame() { Scene::Current().Step(1.0f / 60.0f); }

  // Phases are listed in the index order of GetTouch, so comparing the list also checks the number
  // and the order of the touches.
  static std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> phases;
    for (int i = 0; i < Input::touchCount(); ++i) phases.push_back(Input::GetTouch(i).phase);
    return phases;
  }

  CapturingLogSink log_;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameAtATime) {
  InputSimulator::TouchDown(0, {100, 200});
  EXPECT_EQ(Input::touchCount(), 0);  // nothing changes before the next frame
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch touch = Input::GetTouch(0);
  EXPECT_EQ(touch.fingerId, 0);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, Vector2(100, 200));

  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});

  InputSimulator::TouchMove(0, {104, 203});
  // Both moves land in one frame and merge. The delta is measured from the last frame's position,
  // 110 - 100 = 10 and 205 - 200 = 5, not from the point between them.
  InputSimulator::TouchMove(0, {110, 205});
  Frame();
  touch = Input::GetTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  EXPECT_EQ(touch.deltaPosition, Vector2(10, 5));
  EXPECT_EQ(touch.position, Vector2(110, 205));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  InputSimulator::TouchUp(0, {110, 205});
  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  // A lifted finger stays listed for the one frame that reports Ended and is gone in the next.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EventThatWouldUndoOneOfTheSameFrameWaitsForTheNext) {
  // A finger that lifts in the frame it came down, and a move queued behind the lift.
  InputSimulator::TouchDown(1, {10, 10});
  // Applied at once, this lift would hide the Began phase, so it waits a frame. Finger 2 is queued
  // behind it and waits too, which keeps the events in order: Began for 1, then Ended for 1 with
  // Began for 2, then finger 2 alone.
  InputSimulator::TouchUp(1, {12, 10});
  InputSimulator::TouchDown(2, {50, 50});
  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
  Frame();
  ASSERT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Began}));
  // The lift carries its own position, so it still yields a delta: 12 - 10 = 2.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);

  // The same finger again in the frame it lifted waits too.
  InputSimulator::TouchUp(2, {50, 50});
  InputSimulator::TouchDown(2, {60, 60});
  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  Frame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 60));
}

TEST_F(InputTest, MouseButtonsReportDownAndUpForOneFrame) {
  InputSimulator::MouseDown(0, {300, 400});
  // The release would cancel the press of the same frame, so it is held back together with the
  // press of button 1 behind it. That is why the first frame still shows the position 300, 400.
  InputSimulator::MouseUp(0, {305, 400});
  InputSimulator::MouseDown(1, {305, 400});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), Vector2(300, 400));

  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector2(305, 400));

  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(7));
  // Mouse presses do not create touches, although touches do drive the mouse.
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FirstFingerDrivesTheMouseUntilItLifts) {
  InputSimulator::TouchDown(5, {100, 100});
  InputSimulator::TouchDown(6, {400, 400});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));

  InputSimulator::TouchMove(6, {420, 420});
  // Finger 6 moves first in the queue, yet the mouse follows finger 5, which came down first.
  InputSimulator::TouchMove(5, {120, 100});
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(120, 100));

  InputSimulator::TouchUp(5, {120, 100});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The finger still down does not take the mouse over.
  InputSimulator::TouchMove(6, {500, 500});
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The mouse stays where finger 5 left it.
  EXPECT_EQ(Input::mousePosition(), Vector2(120, 100));
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TwoFingersSpreadingApartMakeAPinch) {
  InputSimulator::TouchDown(0, {400, 900});
  Frame();
  InputSimulator::TouchDown(1, {600, 900});
  Frame();
  ASSERT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began}));
  float initial = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);

  InputSimulator::TouchMove(0, {350, 900});
  InputSimulator::TouchMove(1, {650, 900});
  Frame();
  ASSERT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Moved}));
  float now = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
  // The distance grows from 600 - 400 = 200 to 650 - 350 = 300.
  EXPECT_FLOAT_EQ(now - initial, 100);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(-50, 0));
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(50, 0));

  InputSimulator::TouchUp(1, {650, 900});
  Frame();
  // Finger 0 had no event in this frame, so it is Stationary, and the ended finger keeps index 1
  // until the next frame.
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Ended}));
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, WheelScrollLastsOneFrame) {
  InputSimulator::Wheel(1.5f);
  // Turns within one frame add up in y: 1.5 - 0.5 = 1.
  InputSimulator::Wheel(-0.5f);
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1));
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, PointerGoesToFingerZeroOnATouchScreenAndToTheLeftButtonOtherwise) {
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch screen" : "mouse");
    Input::touchSupported = touch;
    // One Tap queues both the press and the lift, which take a frame each. In the touch case
    // button 0 reports them as well, because the first finger drives the mouse.
    InputSimulator::Tap({20, 30});
    Frame();
    EXPECT_EQ(Input::touchCount(), touch ? 1 : 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    if (touch) {
      EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
    // A third frame clears the ended touch and the button release before the next pass.
    Frame();
  }
}

TEST_F(InputTest, FaultyRequestsAreLoggedAndAnsweredWithADefault) {
  Touch none = Input::GetTouch(0);
  EXPECT_EQ(none.fingerId, -1);
  EXPECT_EQ(none.phase, TouchPhase::Canceled);
  EXPECT_TRUE(log_.Contains(LogType::Error, "Input.GetTouch: index 0 is out of range"));

  InputSimulator::TouchDown(3, {1, 1});
  Frame();
  // A second down for a finger already down is dropped with a warning, so the touch keeps its
  // position 1, 1.
  InputSimulator::TouchDown(3, {2, 2});
  InputSimulator::TouchUp(8, {2, 2});  // a finger never down is ignored
  Frame();
  EXPECT_TRUE(log_.Contains(LogType::Warning, "Input: finger 3 is already down"));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));

  InputSimulator::TouchUp(3, {1, 1});
  // Reset forgets the finger that is down. If it were kept, the next frame would still list it and
  // the count would be 1.
  Input::Reset();
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
