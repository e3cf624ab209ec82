#pragma once

#include "framework/GameState.h"
#include "framework/Singleton.h"
#include "types/WorldType.h"

namespace rw {

// What the framework asks of the subsystems above it. It cannot include them, so the game installs
// these when it loads its first scene; until then each answers as a game with no worlds would.
// Dropped and installed again with every run, like the managers.
class FrameworkHooks : public Singleton<FrameworkHooks> {
 public:
  // GameStateMgr: opens the window of a top-level state.
  void (*openStateWindow)(GameState state) = [](GameState) {};
  // BattleMgr: settles the time spent away as play starts.
  void (*settleTimeAway)() = [] {};
  // TimeMgr: a new day starts the daily counts of rewarded actions again.
  void (*resetRewardPlusCount)() = [] {};
  // CurrencyMgr: whether the timed auto-collect boost runs.
  bool (*autoCollectInUse)() = [] { return false; };
  // The current world: its id, its kind, its opened dam floors and its money per second.
  int (*curWorldID)() = [] { return 1; };
  WorldType (*curWorldType)() = [] { return WorldType::Normal; };
  int (*unlockDamCount)() = [] { return 0; };
  double (*secondIncome)() = [] { return 0.0; };
};

}  // namespace rw
