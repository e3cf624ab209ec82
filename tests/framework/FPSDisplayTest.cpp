/*
 * Steps a simulated game frame by frame and checks the frame-rate label from two sides: the
 * figures it computes and where they appear. The parameterised test crosses one averaging interval
 * and compares the label just before it closes with the label on the frame that closes it. The
 * layer tests follow the same figures to their two outlets, the immediate-mode layer or a text
 * object on a canvas. Text measuring and screen size are static engine state, which the layer
 * tests change themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/FPSDisplay.h"
#include "framework/BaseWindow.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using test::GameHarness;

struct IntervalCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  float frameTime;
  // Frames that fill one whole interval at `frameTime`: 30 at 1/60 s and 32 at 1/64 s both make
  // 0.5 s.
  int frames;
  float fps;
  float frameMS;
  const char* text;
};

class FPSDisplayTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(FPSDisplayTest, ShowsTheRateOfTheLastWholeInterval) {
  const IntervalCase& c = GetParam();
  GameHarness::Options options;
  options.frameTime = c.frameTime;
  GameHarness game(options);
  FPSDisplay* display = engine::GameObject::Create("FPS")->AddComponent<FPSDisplay>();

  // Stops one frame short, at 29 of 30 in the first case: until the interval closes the figures
  // stay at zero.
  game.Step(c.frames - 1);
  EXPECT_EQ(display->fps(), 0);
  EXPECT_EQ(display->GetFPSText(), "FPS: .00 (.00 ms)");
  game.Step();
  EXPECT_EQ(display->fps(), c.fps);
  // Compared without tolerance: the stored milliseconds are already rounded to two decimals, not
  // just the label.
  EXPECT_EQ(display->frameMS(), c.frameMS);
  EXPECT_EQ(display->GetFPSText(), c.text);

  // The next interval starts from nothing: its first frames change nothing shown.
  game.Step(c.frames - 1);
  EXPECT_EQ(display->GetFPSText(), c.text);
}

// A display without a screen text, as a window's immediate-mode layer draws it.
TEST(FPSDisplayLayerTest, ADisplayDrawsItsLabelAtItsCornerUnlessItHasAScreenText) {
  GameHarness game;
  FPSDisplay* display = engine::GameObject::Create("FPS")->AddComponent<FPSDisplay>();
  game.Step(30);
  const std::string text = display->GetFPSText();
  // The right-aligned case below depends on this length: 21 letters at 10 pixels make 210.
  ASSERT_EQ(text, "FPS: 60.00 (16.67 ms)");
  // Texts measured 10 pixels a letter.
  engine::GUI::SetMeasure([](const std::string& t, const engine::GUIStyle&) { return 10.0f * t.size(); });

  struct Case {
    FPSDisplay::Alignment alignment;
    float x;
  };
  for (const Case& c :
       {Case{FPSDisplay::Alignment::Left, 16},
        Case{FPSDisplay::Alignment::Right, engine::Screen::width - 16 - 10.0f * text.size()}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    display->alignment = c.alignment;
    const auto& labels = engine::GUI::Draw();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, text);
    // The box keeps its 200 by 100 size in both cases and its left edge moves: a right-aligned
    // text of 210 pixels starts at the screen width less 226.
    EXPECT_EQ(labels[0].position, engine::Rect(c.x, 16, 200, 100));
    EXPECT_EQ(labels[0].style.fontSize, 16);
    EXPECT_TRUE(labels[0].style.bold);
    EXPECT_EQ(labels[0].style.textColor, engine::Color(0, 1, 0, 1));
  }
  engine::GUI::SetMeasure(nullptr);

  display->SetEnabled(false);
  EXPECT_TRUE(engine::GUI::Draw().empty());
  // Enabled again, so that the empty layer below can come from the screen text alone.
  display->SetEnabled(true);

  // With a screen text the interval's figures go there and the layer shows nothing.
  engine::Text* screenText = engine::GameObject::Create("FPSText")->AddComponent<engine::Text>();
  display->textMesh = screenText;
  game.Step(30);
  EXPECT_EQ(screenText->text, text);
  EXPECT_TRUE(engine::GUI::Draw().empty());
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  // Strict comparisons let boxes share an edge: 0 to 10 and 10 to 20 do not overlap, since 10 < 10
  // fails.
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The game's display, placed in the first scene, shows its figures on its own canvas in the bottom
// left corner: at every window shape its text lies on the screen and clear of the currency bar's
// counters and of every button of the bottom bar.
TEST(FPSDisplayLayerTest, TheGamesDisplayCoversNoCounterAndNoButton) {
  GameHarness game;
  FPSDisplay* display = engine::Scene::Current().FindObjectOfType<FPSDisplay>();
  ASSERT_NE(display, nullptr);
  ASSERT_NE(display->textMesh.get(), nullptr);
  game.Step(30);
  EXPECT_EQ(display->textMesh->text, "FPS: 60.00 (16.67 ms)");
  EXPECT_TRUE(engine::GUI::Draw().empty());

  const auto& windows = WindowMgr::Instance().allList;
  ASSERT_TRUE(windows.contains("TopDataWindow"));
  ASSERT_TRUE(windows.contains("MainWindow"));
  std::vector<const engine::Transform*> covered;
  for (const char* counter : {"Root/BG/Coin", "Root/BG/Diamond", "Root/BG/Ticket"})
    covered.push_back(windows.at("TopDataWindow")->transform()->Find(counter));
  for (const engine::Transform* button :
       windows.at("MainWindow")->transform()->Find("Root/Bottom")->children())
    covered.push_back(button);

  struct Shape {
    int width;
    int height;
  };
  // The first three shapes are the same 9:16 at different sizes; 1200 by 1920 is relatively wider,
  // at 5:8.
  for (const Shape shape : {Shape{1080, 1920}, Shape{540, 960}, Shape{450, 800}, Shape{1200, 1920}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine::Screen::width = shape.width;
    engine::Screen::height = shape.height;
    // The new size has to be set before this frame, as the text's rectangle is read right after
    // it.
    game.Step();
    const std::optional<engine::Rect> shown = display->textMesh->rectTransform()->screenRect();
    ASSERT_TRUE(shown.has_value());
    EXPECT_GE(shown->xMin(), 0);
    EXPECT_GE(shown->yMin(), 0);
    EXPECT_LE(shown->xMax(), shape.width);
    EXPECT_LE(shown->yMax(), shape.height);
    for (const engine::Transform* control : covered) {
      ASSERT_NE(control, nullptr);
      const auto* rect = control->gameObject()->GetComponent<engine::RectTransform>();
      ASSERT_NE(rect, nullptr);
      const std::optional<engine::Rect> box = rect->screenRect();
      ASSERT_TRUE(box.has_value()) << control->gameObject()->name();
      EXPECT_FALSE(Overlap(*shown, *box)) << control->gameObject()->name();
    }
  }
}

// 30 frames in 0.5 s give 60 a second and 500 / 30 = 16.67 ms. The 1/64 s frame is exact in
// binary, so 15.625 is a true tie and not a near miss.
INSTANTIATE_TEST_SUITE_P(
    Intervals, FPSDisplayTest,
    ::testing::Values(IntervalCase{"ThirtyFramesInHalfASecond", 1.0f / 60, 30, 60, 16.67f,
                                   "FPS: 60.00 (16.67 ms)"},
                      // 500 ms / 32 = 15.625 ms: the tie goes to the even digit.
                      IntervalCase{"TieGoesToEven", 1.0f / 64, 32, 64, 15.62f, "FPS: 64.00 (15.62 ms)"}),
    [](const ::testing::TestParamInfo<IntervalCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rw
