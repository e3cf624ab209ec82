// The states of a build-site worker's machine.
#pragma once

namespace rw {

enum class CutPeopleState {
  None = 0,
  SetMoveTarget = 1,
  MoveToResource = 2,
  Cut = 3,
  TakeSand = 4,
  Dig = 5,
  BackToSubmit = 6,
  Submit = 7,
  BackToIdle = 8,
  Idle = 9,
};

}  // namespace rw
