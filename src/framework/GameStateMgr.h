#pragma once

#include "framework/GameState.h"
#include "framework/Singleton.h"

namespace rw {

// Switches between the top-level states: closes the windows of groups 0 to 4 and opens the new
// state's window; entering Main starts play.
class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  // Opens the window of a state. The windows live above the framework, so the game installs it.
  using StateWindowOpener = void (*)(GameState state);

  void Init() {}
  void Clear() {}

  // Switching to the current state is logged as an error and carried out all the same.
  void SwitchState(GameState state);
  void SetStateWindowOpener(StateWindowOpener opener) { openStateWindow_ = opener; }

  GameState curState = GameState::None;
  GameState preState = GameState::None;

 private:
  void OpenWindowOf(GameState state) const;

  StateWindowOpener openStateWindow_ = nullptr;
};

}  // namespace rw
