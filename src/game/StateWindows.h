#pragma once

#include "framework/GameState.h"

namespace rw {

// Opens the window of a top-level state; installed into GameStateMgr when the first scene loads.
void OpenStateWindow(GameState state);

}  // namespace rw
