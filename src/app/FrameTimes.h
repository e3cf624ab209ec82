// The summary of a window run's frame times that --frame-times prints.
#pragma once

#include <string>
#include <vector>

namespace rw::app {

// "frames: 1200 in 20.00 s, 60.00 fps" and two lines of milliseconds: from each frame's start to
// the next one's, and each frame's own work until it was presented (mean, median, 95th percentile,
// slowest). `frameSeconds` holds one time fewer than the frames; an empty run says so.
std::string FrameTimesSummary(const std::vector<double>& frameSeconds,
                              const std::vector<double>& workSeconds);

}  // namespace rw::app
