// The steps of a lock boat's passage, and the sub-steps of its way into the lane.
#pragma once

namespace rw {

enum class LadderBoatState {
  None = 0,
  MoveInto = 1,
  WaitDoor = 2,
  MoveNext = 3,
  WaitCloseDoor = 4,
  MoveOut = 5,
  MoveOver = 6,
  MoveToService = 7,
  MoveServiceOver = 8,
};

enum class MoveIntoStep {
  None = 0,
  Mid = 1,
  Line = 2,
  Enter = 3,
};

}  // namespace rw
