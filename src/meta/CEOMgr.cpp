/*
 * Builds the CEO roster from the table, hires from it and keeps the summed skill additions by
 * kind. The VIP CEO is held apart from infoList, so draws and index lookups do not see it. A hire
 * or unlock raises a level through CEOInfo::Upgrade, whose CEOUpgrade message leads back to
 * RefreshAddition. Code that changes levels without that message must call RefreshAddition itself.
 */
#include "meta/CEOMgr.h"

#include <any>

#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/refdata/RefCEO.h"

namespace rw {

void CEOMgr::Init() {
  m_hireCount.Load();
  InitList();
  InitMsg();
}

void CEOMgr::InitList() {
  vipCEO.reset();
  infoList.clear();
  for (const auto& entry : RefCEO::cacheMap()) {
    auto info = std::make_unique<CEOInfo>(*entry.row);
    if (entry.row->CEOType == CEOType::VIP) {
      vipCEO = std::move(info);
    } else {
      infoList.push_back(std::move(info));
    }
  }
  RefreshAddition();
}

void CEOMgr::InitMsg() {
  Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOMgr::OnCEOUpgrade>(this));
  Send::RegisterMsg(SendType::UnlockVIPCEO, BroadcastCallBack::Of<&CEOMgr::OnUnlockVIPCEO>(this));
  Send::RegisterMsg(SendType::UnlockRewardCEO, BroadcastCallBack::Of<&CEOMgr::OnUnlockRewardCEO>(this));
  Send::RegisterMsg(SendType::UnlockPackageCEO, BroadcastCallBack::Of<&CEOMgr::OnUnlockPackageCEO>(this));
}

void CEOMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOMgr::OnCEOUpgrade>(this));
  Send::UnregisterMsg(SendType::UnlockVIPCEO, BroadcastCallBack::Of<&CEOMgr::OnUnlockVIPCEO>(this));
  Send::UnregisterMsg(SendType::UnlockRewardCEO, BroadcastCallBack::Of<&CEOMgr::OnUnlockRewardCEO>(this));
  Send::UnregisterMsg(SendType::UnlockPackageCEO, BroadcastCallBack::Of<&CEOMgr::OnUnlockPackageCEO>(this));
}

float CEOMgr::GetTypeAddition(CEOSkillType type) const {
  // Looks up without inserting, so a kind no CEO has ever added to reads as 0.
  const auto it = additionDic.find(type);
  return it == additionDic.end() ? 0.0f : it->second;
}

double CEOMgr::GetHireCost(int buidingID) const {
  // ID 0 prices by hires already paid: 0, then 20, then 40. Another ID sets its own price whatever
  // the count: ID 3 costs 60.
  return HIRE_COST_STEP * (buidingID == 0 ? m_hireCount.Get() : buidingID);
}

bool CEOMgr::CanHire(int buidingID) const {
  return CurrencyMgr::Instance().Diamond() >= GetHireCost(buidingID);
}

bool CEOMgr::HasCEOLock() const {
  for (const auto& info : infoList) {
    if (info->refCEO->CEOType == CEOType::Normal && info->Lv() < 1) return true;
  }
  return false;
}

void CEOMgr::RandomHire(bool fix) {
  if (!fix && !CanHire(0)) return;
  std::vector<CEOInfo*> candidates;
  int weight = 0;
  for (const auto& info : infoList) {
    if (info->refCEO->CEOType != CEOType::Normal || info->Lv() > 0) continue;
    candidates.push_back(info.get());
    weight += info->refCEO->Probability;
  }
  // Left before paying, so a full roster costs nothing.
  if (candidates.empty()) return;
  if (!fix) {
    // The price must be taken before the count rises, since it is read from the count: at 2 hires
    // this pays 40, then stores 3.
    CurrencyMgr::Instance().AddDiamond(-GetHireCost(0));
    SetHireCount(m_hireCount + 1);
  }
  // Stands if no running sum reaches the drawn number.
  CEOInfo* taken = candidates.back();
  // The count was raised above, so the first paid draw sees 1 and takes the first candidate in
  // table order instead of a random one.
  if (m_hireCount == 1) {
    taken = candidates.front();
  } else {
    // With weights 10, 30 and 60 the total is 100; a draw of 35 passes the sum 10 and stops at 40,
    // taking the second candidate.
    const int r = ToolMgr::Instance().RangeWithMax(1, weight);
    int sum = 0;
    for (CEOInfo* candidate : candidates) {
      sum += candidate->refCEO->Probability;
      if (sum >= r) {
        taken = candidate;
        break;
      }
    }
  }
  taken->Upgrade(true);
}

// Takes the price without checking the balance, so callers ask CanHire with the same building ID
// first.
void CEOMgr::HireCEO(CEOInfo& info) {
  CurrencyMgr::Instance().AddDiamond(-GetHireCost(info.refCEO->BuildingID));
  info.Upgrade(true);
}

CEOInfo* CEOMgr::GetInfo(int index) const {
  for (const auto& info : infoList) {
    if (info->refCEO->Index == index) return info.get();
  }
  return nullptr;
}

bool CEOMgr::CanUnlockOrUpgrade() const {
  for (const auto& info : infoList) {
    if (info->Lv() >= 1 ? info->CanUpgrade() : CanHire(info->refCEO->BuildingID)) return true;
  }
  return false;
}

void CEOMgr::Reset() {
  SetHireCount(0);
  for (const auto& info : infoList) info->Reset();
  if (vipCEO) vipCEO->Reset();
  // Reset levels send no CEOUpgrade, so the old sums would stay without this call.
  RefreshAddition();
}

void CEOMgr::RefreshAddition() {
  for (auto& [type, sum] : additionDic) sum = 0;
  // The VIP CEO counts once, its first skill toward every floor's income.
  float& vip = additionDic[CEOSkillType::DamProfits];
  // Assigned, not added, and booked under DamProfits whatever the skill's own kind. It has to come
  // before the loop below, or it would wipe out what the roster added to that kind.
  vip = vipCEO && !vipCEO->skillList.empty() ? vipCEO->GetSkillAddition(*vipCEO->skillList.front()) : 0.0f;
  for (const auto& info : infoList) {
    for (const RefCEOSkill* skill : info->skillList)
      additionDic[skill->CEOSkillType] += info->GetSkillAddition(*skill);
  }
}

void CEOMgr::OnCEOUpgrade(const MsgArgs&) { RefreshAddition(); }

void CEOMgr::OnUnlockVIPCEO(const MsgArgs&) {
  if (vipCEO) vipCEO->Upgrade(true);
}

void CEOMgr::OnUnlockRewardCEO(const MsgArgs& args) {
  if (CEOInfo* info = GetInfo(ArgAt<int>(args, 0))) info->Upgrade(true);
}

void CEOMgr::OnUnlockPackageCEO(const MsgArgs&) {
  for (const auto& info : infoList) {
    // Every Package CEO gains a level, and each one sends its own CEOUpgrade.
    if (info->refCEO->CEOType == CEOType::Package) info->Upgrade(true);
  }
}

}  // namespace rw
