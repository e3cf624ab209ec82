// The frame-time summary the window prints at the end of a run with --frame-times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameTimes.h"

namespace rw::app {
namespace {

struct SummaryCase {
  const char* name;
  std::vector<double> frameSeconds;
  std::vector<double> workSeconds;
  const char* summary;
};

class FrameTimesTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(FrameTimesTest, CountsTheFramesAndSpreadsTheirTimes) {
  const SummaryCase& c = GetParam();
  EXPECT_EQ(FrameTimesSummary(c.frameSeconds, c.workSeconds), c.summary);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FrameTimesTest,
    ::testing::Values(SummaryCase{"Empty", {}, {}, "frames: none\n"},
                      SummaryCase{
                          "OneFrame",
                          {},
                          {0.004},
                          "frames: 1\nwork per frame: mean 4.00, median 4.00, 95th 4.00, slowest 4.00 ms\n"},
                      // Twenty frame-to-frame times, one of them a stall: it is the slowest, yet the 95th
                      // percentile, the 19th of 20, stays with the others.
                      SummaryCase{"AStallShowsOnlyAsTheSlowest",
                                  {0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02,
                                   0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.1},
                                  {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
                                   0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.05},
                                  "frames: 21 in 0.48 s, 41.67 fps\n"
                                  "frame to frame: mean 24.00, median 20.00, 95th 20.00, slowest 100.00 ms\n"
                                  "work per frame: mean 11.90, median 10.00, 95th 10.00, slowest 50.00 ms\n"},
                      // Unsorted times: the median of four is the second smallest.
                      SummaryCase{"UnsortedTimes",
                                  {0.04, 0.01, 0.03},
                                  {0.003, 0.001, 0.004, 0.002},
                                  "frames: 4 in 0.08 s, 37.50 fps\n"
                                  "frame to frame: mean 26.67, median 30.00, 95th 40.00, slowest 40.00 ms\n"
                                  "work per frame: mean 2.50, median 2.00, 95th 4.00, slowest 4.00 ms\n"}),
    [](const ::testing::TestParamInfo<SummaryCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rw::app
