#pragma once

namespace rw {

// The turn the scenery dolphin makes at a waypoint of its lane walk: none between the ends, and
// at the first and the last lane a left or right turn on the way up or down.
enum class DolphinTurnType { None = 0, LU = 1, RU = 2, RD = 3, LD = 4 };

}  // namespace rw
