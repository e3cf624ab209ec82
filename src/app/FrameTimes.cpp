/*
 * Turns lists of times in seconds into a short text report, with Spread reducing each list to four
 * figures in milliseconds.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Format.h"

namespace rw::app {
namespace {

// "mean 16.67, median 16.67, 95th 17.02, slowest 33.40 ms" of times in seconds.
std::string Spread(std::vector<double> seconds) {
  // Sorts Spread's own copy; rank and back() rely on the order. The list must not be empty, which
  // FrameTimesSummary checks before each call.
  std::sort(seconds.begin(), seconds.end());
  const double mean =
      std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
  // The nearest-rank percentile: the smallest time that at least that share of frames stays within.
  auto rank = [&](double share) {
    // With 10 times, a share of 0.95 gives ceil(9.5) = 10, the slowest, and 0.5 gives the fifth,
    // without averaging the middle pair.
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(seconds.size())));
    return seconds[std::clamp<std::size_t>(at, 1, seconds.size()) - 1];
  };
  return engine::Format("mean {0:F2}, median {1:F2}, 95th {2:F2}, slowest {3:F2} ms", mean * 1000,
                        rank(0.5) * 1000, rank(0.95) * 1000, seconds.back() * 1000);
}

}  // namespace

std::string FrameTimesSummary(const std::vector<double>& frameSeconds,
                              const std::vector<double>& workSeconds) {
  if (workSeconds.empty()) return "frames: none\n";
  std::string summary;
  if (frameSeconds.empty()) {
    summary = "frames: 1\n";
  } else {
    const double played = std::accumulate(frameSeconds.begin(), frameSeconds.end(), 0.0);
    // The rate counts gaps, not frames: three frames 0.02 s apart give 2 / 0.04 = 50 fps.
    summary = engine::Format("frames: {0} in {1:F2} s, {2:F2} fps\n", static_cast<int>(workSeconds.size()),
                             played, static_cast<double>(frameSeconds.size()) / played);
    summary += "frame to frame: " + Spread(frameSeconds) + "\n";
  }
  summary += "work per frame: " + Spread(workSeconds) + "\n";
  return summary;
}

}  // namespace rw::app
