#pragma once

#include "framework/GameState.h"
#include "framework/Singleton.h"

namespace rw {

// Switches between the top-level states: closes the windows of groups 0 to 4 and opens the new
// state's window; entering Main starts play.
class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  void Init() {}
  void Clear() {}

  // Switching to the current state is logged as an error and carried out all the same.
  void SwitchState(GameState state);

  GameState curState = GameState::None;
  GameState preState = GameState::None;
};

}  // namespace rw
