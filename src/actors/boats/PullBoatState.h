// What a tow boat is doing.
#pragma once

namespace rw {

// A tow boat uses None, Idle, MoveToDrag, Move and MoveBack; the others keep the lock boat's
// numbering.
enum class PullBoatState {
  None = 0,
  Idle = 1,
  MoveToDrag = 2,
  Move = 3,
  WaitDoor = 4,
  MoveOut = 5,
  MoveOver = 6,
  MoveBack = 7
};

}  // namespace rw
