#include "game/StateWindows.h"

#include "framework/WindowMgr.h"
#include "ui/LoadingWindow.h"
#include "ui/MainWindow.h"

namespace rw {

void OpenStateWindow(GameState state) {
  WindowMgr& windows = WindowMgr::Instance();
  switch (state) {
    case GameState::None:
      break;
    case GameState::Loading:
      windows.OpenWindow<LoadingWindow>();
      break;
    case GameState::Main:
      windows.OpenWindow<MainWindow>();
      break;
    // This game never enters these states and ships no windows for them.
    case GameState::Battle:
      windows.OpenWindow("BattleWindow");
      break;
    case GameState::GameOver:
      windows.OpenWindow("GameOverWindow");
      break;
  }
}

}  // namespace rw
