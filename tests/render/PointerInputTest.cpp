/*
 * Feeds hand-made SDL events to PointerInput and checks the touches, mouse buttons and scrolling
 * that Input then reports. Events go in through Handle, and Input::BeginFrame turns what has
 * gathered into the state of the next frame, so each step sends its events, begins a frame and
 * only then looks. Input is static and shared between tests, which is why the fixture resets it
 * before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/PointerInput.h"

namespace engine::render {
namespace {

// The pointer on a window of 270 x 480 points drawn at 540 x 960 pixels, as on a high-density display.
class PointerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    pointer.SetViewport(270, 480, 540, 960);
  }
  void TearDown() override { Input::Reset(); }

  void Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    pointer.Handle(event);
  }
  void Move(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    pointer.Handle(event);
  }
  void Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    pointer.Handle(event);
  }

  PointerInput pointer;
};

// The ASSERT leaves only this helper when the touch is missing; the calling test goes on with its
// next line.
void ExpectTouch(int index, TouchPhase phase, Vector2 position) {
  ASSERT_LT(index, Input::touchCount());
  Touch touch = Input::GetTouch(index);
  EXPECT_EQ(touch.phase, phase) << "touch " << index;
  EXPECT_FLOAT_EQ(touch.position.x, position.x) << "touch " << index;
  EXPECT_FLOAT_EQ(touch.position.y, position.y) << "touch " << index;
}

TEST_F(PointerInputTest, TheLeftButtonIsOneFingerInScreenPixelsFromTheBottom) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  // Points double to pixels and y flips: (10, 20) becomes (20, 40) from the top, which is 960 - 40
  // = 920 from the bottom.
  ExpectTouch(0, TouchPhase::Began, {20, 920});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Move(30, 20);
  Input::BeginFrame();
  ExpectTouch(0, TouchPhase::Moved, {60, 920});
  // The change since the previous frame in pixels: 60 - 20.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 40);

  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20);
  Input::BeginFrame();
  ExpectTouch(0, TouchPhase::Ended, {60, 920});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // An ended touch is reported for one frame and is gone in the next.
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  // Moving without a button pressed touches nothing.
  Move(50, 50);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerInputTest, TheRightButtonDragsTwoFingersMirroredAboutTheCentre) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  // The pointer at (100, 200) is (200, 560) in screen pixels. The second finger is its reflection
  // about the centre (270, 480): 540 - 200 = 340 and 960 - 560 = 400.
  ExpectTouch(0, TouchPhase::Began, {200, 560});
  ExpectTouch(1, TouchPhase::Began, {340, 400});

  // Away from the centre: the fingers spread, as a pinch that zooms in.
  Move(50, 100);
  Input::BeginFrame();
  ExpectTouch(0, TouchPhase::Moved, {100, 760});
  ExpectTouch(1, TouchPhase::Moved, {440, 200});

  // The left button does nothing while the pinch lasts.
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 60);
  // This release must not end the pinch either, so both fingers are still there after the next
  // frame.
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 60);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 2);

  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 50, 100);
  Input::BeginFrame();
  ExpectTouch(0, TouchPhase::Ended, {100, 760});
  ExpectTouch(1, TouchPhase::Ended, {440, 200});
}

TEST_F(PointerInputTest, LosingTheFocusCancelsTheGesture) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200);
  Input::BeginFrame();
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Input::BeginFrame();
  // Both fingers stay listed for one frame as Canceled, so that whoever follows the gesture can
  // see it end.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

  // The release that follows outside the window starts nothing new.
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 200);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerInputTest, TheWheelScrollsAwayFromTheUserWhateverTheSystemSetting) {
  for (Uint32 direction : {SDL_MOUSEWHEEL_NORMAL, SDL_MOUSEWHEEL_FLIPPED}) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.direction = direction;
    // A flipped system reports the same turn of the wheel with the opposite sign, so -1.5 with
    // FLIPPED and 1.5 with NORMAL must both come out as 1.5.
    event.wheel.preciseY = direction == SDL_MOUSEWHEEL_FLIPPED ? -1.5f : 1.5f;
    pointer.Handle(event);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.5f);
  }
  // Without a new wheel event the delta falls back to zero and does not carry over.
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
}

}  // namespace
}  // namespace engine::render
