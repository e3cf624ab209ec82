/*
 * Starts play; StartBattle goes out last, so its handlers find the time away settled and the state
 * already Game.
 */
#include "framework/BattleMgr.h"

#include "framework/FrameworkHooks.h"
#include "framework/Send.h"

namespace rw {

void BattleMgr::StartBattle() {
  FrameworkHooks::Instance().settleTimeAway();
  state = BattleState::Game;
  Send::SendMsg(SendType::StartBattle);
}

}  // namespace rw
