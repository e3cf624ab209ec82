/*
 * Checks two duties of the UI root: capping the frame rate when its canvas is set up, and
 * parenting each window to the canvas of its type. Both go through the root's singleton, which
 * must survive the unloading of a scene's objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "engine/device/Device.h"
#include "framework/UIRootTwoD.h"

namespace rw::test {
namespace {

class UIRootTwoDTest : public ScreenFixture {};

TEST_F(UIRootTwoDTest, TheFrameRateIsCappedByTheScreenAndByTheGame) {
  struct Case {
    int refreshRate;
    int target;
  };
  // A display that reports no refresh rate runs at the game's maximum, not at 0.
  for (Case c : {Case{30, 30}, Case{60, 60}, Case{120, 60}, Case{0, 60}}) {
    engine::Screen::refreshRate = c.refreshRate;
    // Reset before each case, because three cases expect 60 and a value left by the one before
    // would hide a call that sets nothing.
    engine::Screen::targetFrameRate = -1;
    UIRootTwoD::Instance().InitCanvas();
    EXPECT_EQ(engine::Screen::targetFrameRate, c.target) << c.refreshRate;
  }
}

TEST_F(UIRootTwoDTest, WindowsGoOnTheCanvasOfTheirTypeAndTheRootOutlivesSceneLoads) {
  UIRootTwoD& root = UIRootTwoD::Instance();
  EXPECT_EQ(root.gameObject()->name(), "UIRootTwoD");
  struct Case {
    WindowType type;
    const char* canvas;
  };
  for (Case c : {Case{WindowType::Normal, "NormalPanel"}, Case{WindowType::Modal, "ModalPanel"},
                 Case{WindowType::Tips, "TipsPanel"}, Case{WindowType::System, "SystemPanel"}}) {
    engine::GameObject* window = engine::GameObject::Create("Win");
    window->transform()->SetLocalPosition({1, 2, 3});
    root.SortWindow(window->transform(), c.type);
    ASSERT_NE(window->transform()->parent(), nullptr);
    EXPECT_EQ(window->transform()->parent()->name(), c.canvas);
    // Moving under the canvas must keep the local position, or a window's authored offset would be
    // lost.
    EXPECT_EQ(window->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
  }
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  // A value with no canvas behind it leaves the object without a parent instead of falling back to
  // some default canvas.
  root.SortWindow(stray->transform(), static_cast<WindowType>(7));
  EXPECT_EQ(stray->transform()->parent(), nullptr);

  engine::Scene::Current().UnloadObjects();
  EXPECT_NE(engine::Scene::Current().Find("UIRootTwoD"), nullptr);
}

}  // namespace
}  // namespace rw::test
