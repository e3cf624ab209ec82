#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"
#include "types/ProfitType.h"
#include "types/UpgradeType.h"
#include "world/UpgradeInfo.h"

namespace rw {

// The research lines: the global Epic lines in table order, and the Common lines of every world
// id of the world list, world by world in the order the worlds were added, each in table order.
class UpgradeMgr : public Singleton<UpgradeMgr> {
 public:
  void Init();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }
  void InitDic();
  // Adds the Common lines of the world ids that have none yet.
  void InitCommon();

  // The lines the research window lists: the global lines, or the current world's, without the
  // generator line until a generator of the world runs.
  std::vector<UpgradeInfo*> GetTypeList(UpgradeType type) const;
  // The summed research effect of a kind over the current world's lines and the global ones.
  float GetProfit(ProfitType type) const;
  // Lines of the current world and global ones that can be bought now.
  int GetCanUpgradeCount() const;
  // The world reset: every level to 0, the map emptied until ResetFinishInit rebuilds it.
  void Reset();

  std::map<UpgradeType, std::vector<std::unique_ptr<UpgradeInfo>>> upgradeDic;

 private:
  bool CheckWorldInitted(int worldIndex) const;
  // Lines of the current world or global.
  template <class F>
  void ForEachCurrentLine(F&& visit) const;
  void OnIncreaseWorld(const MsgArgs& args);
  void OnResetFinishInit(const MsgArgs& args);
};

}  // namespace rw
