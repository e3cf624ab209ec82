/*
 * Checks how windows animate in and out, and when OnOpen and OnClose run relative to the
 * animation. A probe window is built from a template, its animation types are changed on the live
 * window, and frames are then stepped while game time stands still. Lifecycle calls land in the
 * shared ProbeSteps list, which the tests count to see whether a step ran, ran late or was
 * skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/BaseWindow.h"

namespace rw::test {
namespace {

// Counts exact matches since the list was last cleared, so tests that do not clear it see totals
// over their whole run.
int CountOf(const std::string& step) {
  return static_cast<int>(std::count(ProbeSteps().begin(), ProbeSteps().end(), step));
}

// The game stands still (time scale 0) while every window animates on real time.
class WindowAnimationTest : public ScreenFixture {
 protected:
  void SetUp() override {
    // The template has to be written before Instance is called, since that call builds the window
    // from it.
    WriteWindow("ProbeWindow", R"(, "animTime": 0.3, "defaultPos": [0, -800, 0], "openPos": [0, 100, 0])");
    window = ProbeWindow::Instance();
    engine::Time::timeScale = 0;
  }
  ProbeWindow* window = nullptr;
};

struct AnimCase {
  OpenAnimType type;
  // How far the window is on its way in: 0 closed, 1 open.
  std::function<float(BaseWindow&)> progress;
};

TEST_F(WindowAnimationTest, EachAnimationRunsOnRealTimeAndEndsInItsStep) {
  auto scale = [](BaseWindow& w) { return w.transform()->localScale().x; };
  auto alpha = [](BaseWindow& w) { return w.canvasGroup->alpha; };
  // The window travels from y = -800 to y = 100, a distance of 900: -800 gives 0, -350 gives 0.5
  // and 100 gives 1.
  auto height = [](BaseWindow& w) { return (w.transform()->localPosition().y + 800) / 900; };
  // ScaleAndAlpha is listed twice so that each of its two properties is followed through a full
  // run.
  const std::vector<AnimCase> cases{{OpenAnimType::Position, height},
                                    {OpenAnimType::Scale, scale},
                                    {OpenAnimType::Alpha, alpha},
                                    {OpenAnimType::ScaleAndAlpha, scale},
                                    {OpenAnimType::ScaleAndAlpha, alpha}};
  for (const AnimCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    window->windowInfo()->openAnimType = c.type;
    window->windowInfo()->closeAnimType = c.type;
    ProbeSteps().clear();

    Windows().OpenWindow<ProbeWindow>();
    // Opening puts the window in its closed pose at once, before a frame has passed, so it does
    // not flash at full size or in place.
    EXPECT_FLOAT_EQ(c.progress(*window), 0);
    // Two frames must fall inside the 0.3 s animation and five must cover it; a different frame
    // length in the fixture would upset both checks.
    Frames(2);
    EXPECT_GT(c.progress(*window), 0);
    EXPECT_LT(c.progress(*window), 1);
    EXPECT_EQ(CountOf("ProbeWindow.OnOpen"), 0);
    Frames(3);
    EXPECT_FLOAT_EQ(c.progress(*window), 1);
    EXPECT_EQ(CountOf("ProbeWindow.OnOpen"), 1);

    Windows().CloseWindow<ProbeWindow>();
    Frames(2);
    EXPECT_GT(c.progress(*window), 0);
    EXPECT_LT(c.progress(*window), 1);
    // The window has to stay active while it animates out; it is switched off at the end, when
    // OnClose runs.
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(CountOf("ProbeWindow.OnClose"), 0);
    Frames(3);
    EXPECT_FLOAT_EQ(c.progress(*window), 0);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(CountOf("ProbeWindow.OnClose"), 1);
  }
}

TEST_F(WindowAnimationTest, ReopeningDuringTheCloseAnimationSkipsOnClose) {
  window->windowInfo()->openAnimType = OpenAnimType::Scale;
  window->windowInfo()->closeAnimType = OpenAnimType::Scale;
  Windows().OpenWindow<ProbeWindow>();
  Frames(5);
  Windows().CloseWindow<ProbeWindow>();
  Frames(2);
  Windows().OpenWindow<ProbeWindow>();
  // Ten frames are twice what an animation needs, so a close left running would have finished by
  // now and shown up in the counts.
  Frames(10);
  EXPECT_EQ(CountOf("ProbeWindow.OnClose"), 0);
  EXPECT_EQ(CountOf("ProbeWindow.OnOpen"), 2);
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(window->transform()->localScale().x, 1);

  // Closing during the open animation likewise skips OnOpen.
  Windows().CloseWindow<ProbeWindow>();
  Frames(5);
  Windows().OpenWindow<ProbeWindow>();
  Frames(1);
  Windows().CloseWindow<ProbeWindow>();
  Frames(10);
  // Still the two from before: the last open was cut short after one frame. OnClose reaches two
  // through the full close and this final one.
  EXPECT_EQ(CountOf("ProbeWindow.OnOpen"), 2);
  EXPECT_EQ(CountOf("ProbeWindow.OnClose"), 2);
  EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(WindowAnimationTest, WithoutAnAnimationTheStepRunsAtOnceAndACustomOneIsLogged) {
  Windows().OpenWindow<ProbeWindow>();
  EXPECT_EQ(CountOf("ProbeWindow.OnOpen"), 1);
  EXPECT_EQ(window->transform()->localPosition().y, 0) << "only a Position window opens at openPos";

  window->windowInfo()->closeAnimType = OpenAnimType::Custom;
  Windows().CloseWindow<ProbeWindow>();
  // An animation type without an implementation must still finish the close at once; otherwise the
  // window would stay open with OnClose never run.
  EXPECT_EQ(CountOf("ProbeWindow.OnClose"), 1);
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_EQ(log.Count("未实现"), 1);
}

}  // namespace
}  // namespace rw::test
