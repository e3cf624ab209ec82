#include "framework/BattleMgr.h"

#include "framework/Send.h"
#include "meta/OfflineMgr.h"

namespace rw {

void BattleMgr::StartBattle() {
  OfflineMgr::Instance().OnPause(false);
  state = BattleState::Game;
  Send::SendMsg(SendType::StartBattle);
}

}  // namespace rw
