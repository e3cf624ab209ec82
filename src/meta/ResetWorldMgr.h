// The world reset: sends the player back to world 1 for a new cycle through the worlds.
#pragma once

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace rw {

// Handles ResetWorld, which the top data window sends once its fade has covered the screen: every
// progression manager resets in a fixed order, then the game rebuilds its lists, refreshes the
// facility values of every world and builds the scene of world 1. It keeps no state; the prestige
// track and the reward timers are not touched.
class ResetWorldMgr : public Singleton<ResetWorldMgr> {
 public:
  void Init();
  void Clear();

 private:
  void ResetWorld(const MsgArgs& args);
};

}  // namespace rw
