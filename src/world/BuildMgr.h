#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"
#include "world/BuildItemInfo.h"

namespace rw {

// The build workers of every world: five per world id of the world list, in worker order.
class BuildMgr : public Singleton<BuildMgr> {
 public:
  static constexpr int MAX_PEOPLE = 5;

  void Init();
  void Clear();
  // Creates the workers of every world id that has none yet.
  void InitDic();
  // The current world's workers; empty when the world has none.
  std::vector<BuildItemInfo*> GetCurList() const;
  // A new list of the current world's hired workers, in worker order.
  std::vector<BuildItemInfo*> GetUnlockList() const;
  // Some worker of the current world can be hired or levelled with the gold at hand.
  bool CanUpgrade() const;
  // The largest capacity and speed among the current world's workers, hired or not.
  int GetMaxCapacity() const;
  float GetMaxSpeed() const;
  // The world reset: every worker back to level 1, only the first one hired; the map is refilled
  // on ResetFinishInit.
  void Reset();

  std::map<int, std::vector<std::unique_ptr<BuildItemInfo>>> infoDic;

 private:
  void OnIncreaseWorld(const MsgArgs& args);
  void OnResetFinishInit(const MsgArgs& args);
  void OnUnlockAllFirstWorker(const MsgArgs& args);
};

}  // namespace rw
