/*
 * Records the old and the new state, closes the window groups, then has the installed hook open
 * the window of the new state.
 */
#include "framework/GameStateMgr.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "framework/BattleMgr.h"
#include "framework/FrameworkHooks.h"
#include "framework/WindowMgr.h"

namespace rw {

void GameStateMgr::SwitchState(GameState state) {
  if (state == curState) engine::Log::Error("The Same State, Please Check Code");
  // After a switch to the current state both fields hold the same value.
  preState = curState;
  curState = state;
  WindowMgr& windows = WindowMgr::Instance();
  // One window group per state.
  for (int group = 0; group <= 4; ++group) windows.CloseGroupWindow(group);
  switch (state) {
    case GameState::None:
      break;
    case GameState::Loading:
    case GameState::Battle:
    case GameState::GameOver:
      FrameworkHooks::Instance().openStateWindow(state);
      break;
    case GameState::Main:
      FrameworkHooks::Instance().openStateWindow(state);
      // Play starts only once the hook for the window of Main has returned.
      BattleMgr::Instance().StartBattle();
      break;
    default:
      engine::Log::Error("Undefined:" + engine::IntToText(static_cast<long long>(state)));
      break;
  }
}

}  // namespace rw
