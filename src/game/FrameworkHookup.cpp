/*
 * Fills the framework's hook table with calls into the game's managers, so that framework code can
 * reach them without including their headers. The lambdas look their manager up when called, not
 * when installed.
 */
#include "game/FrameworkHookup.h"

#include "framework/FrameworkHooks.h"
#include "game/StateWindows.h"
#include "meta/ADHelper.h"
#include "meta/ADMgr.h"
#include "meta/OfflineMgr.h"
#include "world/WorldMgr.h"

namespace rw {

void InstallFrameworkHooks() {
  FrameworkHooks& hooks = FrameworkHooks::Instance();
  hooks.openStateWindow = &OpenStateWindow;
  // False is what Launch also passes to OnPause when the app returns.
  hooks.settleTimeAway = [] { OfflineMgr::Instance().OnPause(false); };
  hooks.resetRewardPlusCount = [] { ADHelper::Instance().ResetRewardPlusCount(); };
  hooks.autoCollectInUse = [] { return ADMgr::Instance().autoInUse; };
  hooks.curWorldID = [] { return WorldMgr::Instance().CurWorldID(); };
  hooks.curWorldType = [] { return WorldMgr::Instance().GetWorldType(); };
  hooks.unlockDamCount = [] { return WorldMgr::Instance().GetUnlockDamCount(); };
  hooks.secondIncome = [] { return WorldMgr::Instance().SecondIncome(); };
}

}  // namespace rw
