#pragma once

#include "framework/BattleState.h"
#include "framework/Singleton.h"

namespace rw {

// Starts play once the main window is open.
class BattleMgr : public Singleton<BattleMgr> {
 public:
  void Init() {}
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  // Settles the time away, enters Game and sends StartBattle.
  void StartBattle();
  // The A/B group 2 plays without smoothed camera drags.
  void SetVersion(int group) { enableDragSmooth = group != 2; }

  BattleState state = BattleState::Wait;
  bool enableDragSmooth = true;
};

}  // namespace rw
