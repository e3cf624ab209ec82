// The states of a factory truck's machine.
#pragma once

namespace rw {

enum class TruckState {
  Lock,
  LockToWait,
  Wait,
  GetFinish,
  DriveOut,
  WaitTime,
  DriveInto,
  WaitCollect,
  Collect
};

}  // namespace rw
