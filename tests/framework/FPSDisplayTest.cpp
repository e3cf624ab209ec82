#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "framework/FPSDisplay.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using test::GameHarness;

struct IntervalCase {
  const char* name;
  float frameTime;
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

  game.Step(c.frames - 1);
  EXPECT_EQ(display->fps(), 0);
  EXPECT_EQ(display->GetFPSText(), "FPS: .00 (.00 ms)");
  game.Step();
  EXPECT_EQ(display->fps(), c.fps);
  EXPECT_EQ(display->frameMS(), c.frameMS);
  EXPECT_EQ(display->GetFPSText(), c.text);

  // The next interval starts from nothing: its first frames change nothing shown.
  game.Step(c.frames - 1);
  EXPECT_EQ(display->GetFPSText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, FPSDisplayTest,
    ::testing::Values(IntervalCase{"ThirtyFramesInHalfASecond", 1.0f / 60, 30, 60, 16.67f,
                                   "FPS: 60.00 (16.67 ms)"},
                      // 500 ms / 32 = 15.625 ms: the tie goes to the even digit.
                      IntervalCase{"TieGoesToEven", 1.0f / 64, 32, 64, 15.62f, "FPS: 64.00 (15.62 ms)"}),
    [](const ::testing::TestParamInfo<IntervalCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rw
