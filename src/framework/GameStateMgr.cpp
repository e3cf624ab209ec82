#include "framework/GameStateMgr.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "framework/BattleMgr.h"
#include "framework/WindowMgr.h"
#include "ui/LoadingWindow.h"
#include "ui/MainWindow.h"

namespace rw {

void GameStateMgr::SwitchState(GameState state) {
  if (state == curState) engine::Log::Error("The Same State, Please Check Code");
  preState = curState;
  curState = state;
  WindowMgr& windows = WindowMgr::Instance();
  // One window group per state.
  for (int group = 0; group <= 4; ++group) windows.CloseGroupWindow(group);
  switch (state) {
    case GameState::None:
      break;
    case GameState::Loading:
      windows.OpenWindow<LoadingWindow>();
      break;
    case GameState::Main:
      windows.OpenWindow<MainWindow>();
      BattleMgr::Instance().StartBattle();
      break;
    // This game never enters these states and ships no windows for them.
    case GameState::Battle:
      windows.OpenWindow("BattleWindow");
      break;
    case GameState::GameOver:
      windows.OpenWindow("GameOverWindow");
      break;
    default:
      engine::Log::Error("Undefined:" + engine::IntToText(static_cast<long long>(state)));
      break;
  }
}

}  // namespace rw
