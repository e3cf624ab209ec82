/*
 * Taps a button by its path and counts the clicks that reach it. The path must lead to a control
 * on screen; otherwise Tap returns false and no frame passes. When it does, the tap lands on
 * whatever graphic is topmost there, so a true result means that a tap was made, not that the
 * button was clicked.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ScreenTap.h"
#include "harness/GameHarness.h"
#include "ui/LoadingWindow.h"
#include "ui/MainWindow.h"

namespace rw {
namespace {

using test::GameHarness;

// A 200 x 100 button in the lower part of the main screen, pressed through the screen as a finger
// would.
class TapTest : public ::testing::Test {
 protected:
  // The game member is built before this body runs, so the main window already exists to take the
  // panel.
  TapTest() {
    engine::GameObject* panel =
        engine::GameObject::Create("BottomPanel", MainWindow::Instance()->transform());
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {750, 300};
    engine::GameObject* go = engine::GameObject::Create("btnCollect", panel->transform());
    go->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
    // The image is the graphic a ray cast can hit; the button relies on it to receive taps.
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    button = go;
  }

  GameHarness game;
  engine::GameObject* button = nullptr;
  int clicks = 0;
};

TEST_F(TapTest, ATapByPathPressesTheButtonUnderItsWindow) {
  const int64_t before = engine::Time::frameCount;
  EXPECT_TRUE(game.Tap("MainWindow/BottomPanel/btnCollect"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine::Time::frameCount - before, ScreenTap::kFrames);
  EXPECT_TRUE(game.Tap("MainWindow/BottomPanel/btnCollect"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(TapTest, NothingIsTappedWhereNoControlIsOnScreen) {
  const int64_t before = engine::Time::frameCount;
  // This path finds the window but no child of that name, while the next one already fails at the
  // window.
  EXPECT_FALSE(game.Tap("MainWindow/BottomPanel/btnColect"));
  EXPECT_FALSE(game.Tap("NoSuchWindow/btnCollect"));
  // A closed window is hidden, and so is everything on it.
  EXPECT_FALSE(game.Tap("LoadingWindow/Bar"));
  // Moved 5000 units up, the button is still active but lies outside the screen.
  button->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 5000};
  EXPECT_FALSE(game.Tap("MainWindow/BottomPanel/btnCollect"));
  EXPECT_EQ(engine::Time::frameCount, before);
  EXPECT_EQ(clicks, 0);
}

TEST_F(TapTest, ATapGoesToWhatLiesOnTopAsOnThePhone) {
  // Added after the panel, the cover is the later sibling and lies above the button. Its zero
  // alpha does not let taps through; only clearing raycastTarget does.
  engine::GameObject* cover = engine::GameObject::Create("Cover", MainWindow::Instance()->transform());
  cover->AddComponent<engine::RectTransform>()->sizeDelta = {750, 1334};
  cover->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
  EXPECT_TRUE(game.Tap("MainWindow/BottomPanel/btnCollect"));
  EXPECT_EQ(clicks, 0);
  cover->GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_TRUE(game.Tap("MainWindow/BottomPanel/btnCollect"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rw
