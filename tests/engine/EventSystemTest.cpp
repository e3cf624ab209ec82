/*
 * Drives the UI with simulated input and checks what reaches buttons, event triggers and scroll
 * views. A test places objects on a canvas, queues pointer or touch acts through InputSimulator
 * and calls UiTestScene::Step to run the frame that handles them; results show in click counters,
 * recorded event lists or the content's position. Input without a following Step has no effect
 * yet, so each check comes after one. The fixture gives each test a fresh scene, canvas, event
 * system and log sink, and ScrollRectTest builds a scrollable list on top of these.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::UiTestScene;

enum class Act { Down, Move, Up };

struct Gesture {
  Act act;
  Vector2 at;  // canvas units from the screen's centre
};

// Each act in its own frame, through the pointer of the current device.
void Perform(const std::vector<Gesture>& gestures) {
  // Stepping after each act keeps a press and its release in separate frames, and makes each move
  // a frame's movement of its own.
  for (const Gesture& g : gestures) {
    Vector2 pixel = UiTestScene::Pixel(g.at);
    if (g.act == Act::Down) InputSimulator::PointerDown(pixel);
    if (g.act == Act::Move) InputSimulator::PointerMove(pixel);
    if (g.act == Act::Up) InputSimulator::PointerUp(pixel);
    UiTestScene::Step();
  }
}

// Members are initialised in declaration order, so scene_ must stay first: the canvas and the
// event system are made after it exists, and it is destroyed after the other members.
class EventSystemTest : public ::testing::Test {
 protected:
  // The button sits on the image's object, so the image is the graphic that pointers hit. The
  // listener keeps a reference to clicks, which must outlive any click on the button.
  Button* MakeButton(const std::string& name, Transform* parent, Vector2 center, Vector2 size, int& clicks) {
    Image* image = UiTestScene::MakeImage(name, parent, center, size);
    Button* button = image->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  UiTestScene scene_;
  GameObject* canvas_ = UiTestScene::MakeCanvas("Canvas");
  EventSystem* events_ = UiTestScene::MakeEventSystem();
  CapturingLogSink log_;
};

struct ClickCase {
  const char* name;
  std::vector<Gesture> gestures;
  int clicks;
};

// Both ends of the gesture count, and so does the way between them: coming back to the start does
// not undo a drag. The last case has no move act, so the distance must also be measured at the
// release itself; 7.5 units is just over the threshold while the wobble's 5 is under it.
TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheButtonWithoutDragging) {
  // The button spans x -100..100 and y -50..50; the drag threshold is 10 pixels (about 7 units).
  const ClickCase cases[] = {
      {"press and release on it", {{Act::Down, {0, 0}}, {Act::Up, {0, 0}}}, 1},
      {"release elsewhere", {{Act::Down, {0, 0}}, {Act::Up, {0, 300}}}, 0},
      {"press elsewhere", {{Act::Down, {0, 300}}, {Act::Up, {0, 0}}}, 0},
      {"small wobble", {{Act::Down, {0, 0}}, {Act::Move, {5, 0}}, {Act::Up, {5, 0}}}, 1},
      {"dragged away and back",
       {{Act::Down, {0, 0}}, {Act::Move, {40, 0}}, {Act::Move, {0, 0}}, {Act::Up, {0, 0}}},
       0},
      {"released just past the threshold", {{Act::Down, {0, 0}}, {Act::Up, {7.5f, 0}}}, 0},
  };
  for (bool touch : {false, true}) {
    for (const ClickCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (touch ? " (touch)" : " (mouse)"));
      // Chooses the device that the simulated pointer acts go through, so the same gestures must
      // give the same clicks with mouse and finger.
      Input::touchSupported = touch;
      int clicks = 0;
      Button* button = MakeButton("Button", canvas_->transform(), {0, 0}, {200, 100}, clicks);
      Perform(c.gestures);
      EXPECT_EQ(clicks, c.clicks);
      // The old button has to be gone before the next case puts another at the same place, and its
      // listener refers to a counter that ends with this iteration.
      GameObject::Destroy(button->gameObject());
      UiTestScene::Step();
    }
  }
}

TEST_F(EventSystemTest, TapUsesTwoFramesAndClicksOnce) {
  int clicks = 0;
  Button* button = MakeButton("Button", canvas_->transform(), {0, 0}, {200, 100}, clicks);
  // One call queues both halves of the tap: the first frame takes the press, the second the
  // release, and only the release clicks. The idle frames after that must not repeat it.
  InputSimulator::Tap(UiTestScene::CenterOf(button));
  UiTestScene::Step();
  EXPECT_EQ(clicks, 0);
  UiTestScene::Step();
  EXPECT_EQ(clicks, 1);
  UiTestScene::Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickReachesTheNearestButtonAboveTheGraphicHit) {
  int clicks = 0;
  Button* button = MakeButton("btnUpgrade", canvas_->transform(), {0, 0}, {200, 100}, clicks);
  GameObject* label = GameObject::Create("Text", button->transform());
  // Anchors from (0, 0) to (1, 1) with zero size stretch the label over the whole button, so it
  // covers the point that is pressed.
  UiTestScene::Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  label->AddComponent<Text>()->text = "Upgrade";

  // Makes sure the text really is in front; if the button's own image were hit first, the click
  // would not show that the search climbs to the parent.
  ASSERT_EQ(events_->RaycastAll(UiTestScene::Pixel({0, 0})).front()->name(), "Text");
  Perform({{Act::Down, {0, 0}}, {Act::Up, {0, 0}}});
  EXPECT_EQ(clicks, 1);
}

struct BlockCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*disable)(Button&);
};

TEST_F(EventSystemTest, ButtonThatCannotReactStillHidesWhatIsBehindIt) {
  const BlockCase cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"group not interactable",
       [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
      {"parent group not interactable",
       [](Button& b) {
         // The parent is Holder, not Panel. A group on Panel would disable the button behind as
         // well, and the last check of the loop would fail.
         b.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
       }},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    int behindClicks = 0, frontClicks = 0;
    GameObject* panel = GameObject::Create("Panel", canvas_->transform());
    // Panel and Holder stretch over the canvas, so positions inside them are still measured from
    // the screen's centre.
    UiTestScene::Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Made before Holder, so it lies underneath. It reaches y 150 while the front button ends at
    // 50, which leaves y 120 to this one alone.
    MakeButton("Behind", panel->transform(), {0, 0}, {300, 300}, behindClicks);
    GameObject* holder = GameObject::Create("Holder", panel->transform());
    UiTestScene::Place(holder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Button* front = MakeButton("Front", holder->transform(), {0, 0}, {200, 100}, frontClicks);
    c.disable(*front);
    EXPECT_FALSE(front->IsInteractable());

    Perform({{Act::Down, {0, 0}}, {Act::Up, {0, 0}}});
    // Neither counter may move: the disabled button ignores the click but still takes the hit, so
    // nothing passes through to the one behind.
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(behindClicks, 0);
    // Off the front button the one behind reacts.
    Perform({{Act::Down, {0, 120}}, {Act::Up, {0, 120}}});
    EXPECT_EQ(behindClicks, 1);
    // Takes both buttons and the holder along, so the next case starts with an empty canvas.
    GameObject::Destroy(panel);
    UiTestScene::Step();
  }
}

TEST_F(EventSystemTest, TransparentImageOverAButtonTakesTheTapAwayFromIt) {
  int clicks = 0;
  MakeButton("Button", canvas_->transform(), {0, 0}, {200, 100}, clicks);
  // A later sibling lies on top. It is not a child of the button, so a click on it finds no button
  // among its parents, unlike the label inside a button.
  Image* cover = UiTestScene::MakeImage("Cover", canvas_->transform(), {0, 0}, {100, 100});
  // Zero alpha hides the image from view but not from the pointer. The cover spans x -50..50, so x
  // 80 meets the button only.
  cover->color = Color::clear();
  Perform({{Act::Down, {0, 0}}, {Act::Up, {0, 0}}});
  EXPECT_EQ(clicks, 0);
  // Beside the cover the button is reached.
  Perform({{Act::Down, {80, 0}}, {Act::Up, {80, 0}}});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenersAreRemovedByIdAndAThrowingListenerDoesNotStopTheOthers) {
  int clicks = 0;
  Button* button = MakeButton("Button", canvas_->transform(), {0, 0}, {200, 100}, clicks);
  std::vector<std::string> calls;
  // The returned id is the handle for RemoveListener; a second removal with the same id returns
  // false.
  int removed = button->onClick.AddListener([&calls] { calls.push_back("removed"); });
  // Registered before the other two, so they run only if its exception is caught for this listener
  // alone. It must then turn up in the log.
  button->onClick.AddListener([] { throw std::runtime_error("listener failed"); });
  // Declared before the call because the lambda captures it by reference and reads the id only
  // when invoked, after the assignment is done.
  int selfRemoving = 0;
  selfRemoving = button->onClick.AddListener([&] {
    calls.push_back("once");
    button->onClick.RemoveListener(selfRemoving);
  });
  button->onClick.AddListener([&] {
    calls.push_back("adds");
    // A listener added during a call waits for the next one. The first Invoke therefore records
    // "once" and "adds", and the second "adds" and the "added" left by the first.
    button->onClick.AddListener([&calls] { calls.push_back("added"); });
  });
  EXPECT_TRUE(button->onClick.RemoveListener(removed));
  EXPECT_FALSE(button->onClick.RemoveListener(removed));

  button->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "adds"}));
  EXPECT_TRUE(log_.Contains(LogType::Exception, "listener failed"));

  calls.clear();
  button->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"adds", "added"}));

  // Also drops the listener that counts clicks, so the real click below leaves clicks at 2, one
  // from each Invoke.
  button->onClick.RemoveAllListeners();
  Perform({{Act::Down, {0, 0}}, {Act::Up, {0, 0}}});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(EventSystemTest, EventTriggerGetsDragEventsWithDeltasUntilTheRelease) {
  Image* area = UiTestScene::MakeImage("DragArea", canvas_->transform(), {0, 0}, {200, 200});
  EventTrigger* trigger = area->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> events;
  // Builds a listener that writes its label and the rounded delta, so one list shows both the
  // order of the events and the movement they carried.
  auto record = [&events](const char* what) {
    return [&events, what](const PointerEventData& d) {
      events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(std::lround(d.delta.x))) +
                       "," + std::to_string(static_cast<int>(std::lround(d.delta.y))));
    };
  };
  // The first pair gives the element type; the bare braces after it are converted to that type.
  for (auto [type, name] : {std::pair{EventTriggerType::PointerDown, "down"},
                            {EventTriggerType::PointerUp, "up"},
                            {EventTriggerType::PointerClick, "click"},
                            {EventTriggerType::BeginDrag, "begin"},
                            {EventTriggerType::Drag, "drag"},
                            {EventTriggerType::EndDrag, "end"}}) {
    trigger->AddListener(type, record(name));
  }

  Vector2 start = UiTestScene::Pixel({0, 0});
  InputSimulator::PointerDown(start);
  UiTestScene::Step();
  // Offsets are in pixels here because start already is, so they compare directly with the
  // threshold of 10.
  InputSimulator::PointerMove(start + Vector2{4, 0});  // below the threshold: no drag yet
  UiTestScene::Step();
  // Deltas run from the previous frame, not from the press: 30 - 4 = 26 across and -6 down. The
  // frame that crosses the threshold sends both a begin and a drag.
  InputSimulator::PointerMove(start + Vector2{30, -6});
  UiTestScene::Step();
  InputSimulator::PointerMove(start + Vector2{500, -6});  // far outside the area: the drag goes on
  UiTestScene::Step();
  UiTestScene::Step();  // no movement, no drag event
  InputSimulator::PointerUp(start + Vector2{500, -6});
  UiTestScene::Step();

  // The next move gives 500 - 30 = 470. The release has no movement, so it reports 0,0, with the
  // up before the end, and a drag leaves no click.
  EXPECT_EQ(events, (std::vector<std::string>{"down 0,0", "begin 26,-6", "drag 26,-6", "drag 470,0", "up 0,0",
                                              "end 0,0"}));
}

TEST_F(EventSystemTest, EventTriggerListenersJoinTheFirstEntryOfTheirType) {
  Image* area = UiTestScene::MakeImage("Area", canvas_->transform(), {0, 0}, {200, 200});
  EventTrigger* trigger = area->gameObject()->AddComponent<EventTrigger>();
  int a = 0, b = 0;
  // Two entries of the same type: both added listeners must land in the first one and leave the
  // second empty.
  trigger->triggers.push_back({EventTriggerType::PointerClick, {}});
  trigger->triggers.push_back({EventTriggerType::PointerClick, {}});
  int first = trigger->AddListener(EventTriggerType::PointerClick, [&a](const PointerEventData&) { ++a; });
  trigger->AddListener(EventTriggerType::PointerClick, [&b](const PointerEventData&) { ++b; });
  EXPECT_EQ(trigger->triggers[0].callback.listenerCount(), 2);
  EXPECT_EQ(trigger->triggers[1].callback.listenerCount(), 0);

  // Removal needs the type as well as the id; the other listener in the same entry must survive
  // it.
  trigger->RemoveListener(EventTriggerType::PointerClick, first);
  Perform({{Act::Down, {0, 0}}, {Act::Up, {0, 0}}});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
  Input::touchSupported = true;
  int left = 0, right = 0;
  Button* a = MakeButton("Left", canvas_->transform(), {-200, 0}, {100, 100}, left);
  Button* b = MakeButton("Right", canvas_->transform(), {200, 0}, {100, 100}, right);
  // Both fingers go down in one frame and lift in the opposite order. Each finger has to remember
  // its own pressed button, so that lifting finger 1 clicks only the right one.
  InputSimulator::TouchDown(0, UiTestScene::CenterOf(a));
  InputSimulator::TouchDown(1, UiTestScene::CenterOf(b));
  UiTestScene::Step();
  InputSimulator::TouchUp(1, UiTestScene::CenterOf(b));
  UiTestScene::Step();
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  InputSimulator::TouchUp(0, UiTestScene::CenterOf(a));
  UiTestScene::Step();
  EXPECT_EQ(left, 1);
}

TEST_F(EventSystemTest, CancelledTouchAndDestroyedButtonDoNotClick) {
  Input::touchSupported = true;
  int clicks = 0;
  Button* button = MakeButton("Button", canvas_->transform(), {0, 0}, {200, 100}, clicks);
  InputSimulator::TouchDown(0, UiTestScene::CenterOf(button));
  // The press and its cancel arrive before the same frame; a cancel ends the touch without
  // counting as a release.
  InputSimulator::TouchCancel(0);
  UiTestScene::Step(2);
  EXPECT_EQ(clicks, 0);

  InputSimulator::TouchDown(0, UiTestScene::CenterOf(button));
  UiTestScene::Step();
  // The button vanishes while the finger is still on it, so the release must cope with a pressed
  // object that no longer exists.
  GameObject::Destroy(button->gameObject());
  UiTestScene::Step();
  InputSimulator::TouchUp(0, UiTestScene::Pixel({0, 0}));
  UiTestScene::Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, PointerOverUiIsReportedForTheMouseAndForEachFinger) {
  int clicks = 0;
  MakeButton("Button", canvas_->transform(), {0, 0}, {200, 100}, clicks);
  InputSimulator::MouseMove(UiTestScene::Pixel({0, 0}));
  UiTestScene::Step();
  EXPECT_TRUE(events_->IsPointerOverGameObject());
  InputSimulator::MouseMove(UiTestScene::Pixel({0, 300}));
  UiTestScene::Step();
  EXPECT_FALSE(events_->IsPointerOverGameObject());

  // Finger 3 misses the button and finger 4, at x 50, is on it, so each answer must belong to its
  // own finger. Finger 9 never touched and reads as not over anything.
  InputSimulator::TouchDown(3, UiTestScene::Pixel({0, 300}));
  InputSimulator::TouchDown(4, UiTestScene::Pixel({50, 0}));
  UiTestScene::Step();
  EXPECT_FALSE(events_->IsPointerOverGameObject(3));
  EXPECT_TRUE(events_->IsPointerOverGameObject(4));
  EXPECT_FALSE(events_->IsPointerOverGameObject(9));
  EXPECT_EQ(EventSystem::current(), events_);
}

// The 900-unit list in a 300-unit view leaves 600 units of travel. The content's y runs from 0 at
// the top to 600 at the bottom, and the normalized position is 1 - y / 600.
class ScrollRectTest : public EventSystemTest {
 protected:
  void SetUp() override {
    // A 300 x 300 viewport at the centre, and a 300 x 900 list hanging from its top edge.
    Image* view = UiTestScene::MakeImage("Scroll", canvas_->transform(), {0, 0}, {300, 300});
    view->gameObject()->AddComponent<RectMask2D>();
    scroll_ = view->gameObject()->AddComponent<ScrollRect>();
    scroll_->horizontal = false;
    GameObject* content = GameObject::Create("Content", view->transform());
    // Anchor and pivot are both at the top centre, so y 0 puts the list's top edge on the
    // viewport's, and a positive y moves it up.
    content_ = UiTestScene::Place(content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 900});
    scroll_->SetContent(content_);
    // The first row, at the top of the list: y 50..150 on the canvas.
    item_ = MakeButton("Item", content->transform(), {0, 400}, {300, 100}, clicks_);
    // Added last, so changes_ holds nothing from the set-up.
    scroll_->onValueChanged.AddListener([this](Vector2 p) { changes_.push_back(p.y); });
  }

  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  Button* item_ = nullptr;
  int clicks_ = 0;
  std::vector<float> changes_;
};

TEST_F(ScrollRectTest, DragOverAButtonScrollsTheContentInsteadOfClicking) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
  // The first move passes the threshold and starts the drag at y 120; the second adds 220 - 120 =
  // 100, which gives 1 - 100 / 600 = 5 / 6.
  Perform({{Act::Down, {0, 100}}, {Act::Move, {30, 120}}, {Act::Move, {30, 220}}, {Act::Up, {30, 220}}});
  EXPECT_EQ(clicks_, 0);
  // From the threshold on the content follows the finger, on the vertical axis only.
  EXPECT_NEAR(content_->anchoredPosition.x, 0, 1e-3f);
  EXPECT_NEAR(content_->anchoredPosition.y, 100, 1e-3f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 5.0f / 6.0f, 1e-4f);
  ASSERT_FALSE(changes_.empty());
  EXPECT_NEAR(changes_.back(), 5.0f / 6.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ContentStaysOverTheViewport) {
  // Pulling the top of the list down would uncover the viewport: it stays put.
  Perform({{Act::Down, {0, 0}}, {Act::Move, {0, -20}}, {Act::Move, {0, -120}}, {Act::Up, {0, -120}}});
  EXPECT_NEAR(content_->anchoredPosition.y, 0, 1e-3f);
  // A drag that cannot move the content raises no change event either.
  EXPECT_TRUE(changes_.empty());

  // Pushing it far up stops with its bottom on the viewport's bottom.
  Perform({{Act::Down, {0, -140}}, {Act::Move, {0, -120}}, {Act::Move, {0, 900}}, {Act::Up, {0, 900}}});
  // The pull from y -120 to 900 is 1020 units and is held at the 600 the list can travel.
  EXPECT_NEAR(content_->anchoredPosition.y, 600, 1e-3f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentWithinItsRange) {
  scroll_->SetVerticalNormalizedPosition(0.5f);
  // 0.5 is half of the 600 units. Below, -2 is taken as 0 and puts the list at its bottom.
  EXPECT_NEAR(content_->anchoredPosition.y, 300, 1e-3f);
  EXPECT_NEAR(scroll_->normalizedPosition().y, 0.5f, 1e-5f);
  scroll_->SetVerticalNormalizedPosition(-2);
  EXPECT_NEAR(content_->anchoredPosition.y, 600, 1e-3f);
  // The list is as wide as the view: nothing to scroll across, and it reads as its left end.
  scroll_->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content_->anchoredPosition.x, 0, 1e-3f);
  EXPECT_EQ(scroll_->horizontalNormalizedPosition(), 0);
  // The two vertical settings each reported a change; the horizontal one had nothing to move and
  // reported none.
  EXPECT_EQ(changes_.size(), 2u);
}

}  // namespace
}  // namespace engine
