#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/SavedField.h"
#include "framework/Singleton.h"
#include "meta/CEOInfo.h"
#include "types/CEOSkillType.h"

namespace rw {

// The CEO roster: hires by weighted draw, levels, and the summed skill addition of every bonus
// kind that prices, incomes, speeds and times read.
class CEOMgr : public Singleton<CEOMgr> {
 public:
  static constexpr const char* HIRE_CEO_COUNT_KEY = "HireCEOCount";
  // Diamonds per hire already paid.
  static constexpr double HIRE_COST_STEP = 20;

  void Init();
  void InitList();
  void InitMsg();
  void ClearMsg();
  void Clear() {}

  float GetTypeAddition(CEOSkillType type) const;
  double GetHireCost(int buidingID) const;
  bool CanHire(int buidingID) const;
  bool HasCEOLock() const;
  // Hires a Normal CEO not yet hired, paying the hire price unless `fix`.
  void RandomHire(bool fix);
  void HireCEO(CEOInfo& info);
  CEOInfo* GetInfo(int index) const;
  bool CanUnlockOrUpgrade() const;
  // The world reset: nobody hired, the next hire free again.
  void Reset();
  void RefreshAddition();

  int HireCount() const { return m_hireCount; }
  void SetHireCount(int value) { m_hireCount.Set(value); }

  std::unique_ptr<CEOInfo> vipCEO;
  std::vector<std::unique_ptr<CEOInfo>> infoList;
  std::map<CEOSkillType, float> additionDic;

 private:
  void OnCEOUpgrade(const MsgArgs& args);
  void OnUnlockVIPCEO(const MsgArgs& args);
  void OnUnlockRewardCEO(const MsgArgs& args);
  void OnUnlockPackageCEO(const MsgArgs& args);

  SavedField<int> m_hireCount{HIRE_CEO_COUNT_KEY, 0, SavedRange<int>{0, 1 << 20}};
};

}  // namespace rw
