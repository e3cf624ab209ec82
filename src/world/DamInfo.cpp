/*
 * Holds one world's five floors and answers for them as a group. Clock, reset and refresh calls go
 * to every floor, while sums and counts look at the open ones. Construction calls pass through
 * Building, which picks the first floor in WaitCount; with none there, they do nothing or return a
 * neutral value. SetToWait carries progress upward by offering the floor above the one just
 * opened.
 */
#include "world/DamInfo.h"

#include "world/WorldMgr.h"

namespace rw {

DamInfo::DamInfo(int worldIndex_) : worldIndex(worldIndex_) {
  // The position in infoList equals the floor's curIndex; the indexed lookups below rely on that.
  for (int i = 0; i < MAX_BAM; ++i) infoList.push_back(std::make_unique<DamItemInfo>(worldIndex, i));
}

// The floors of a lock world pay through their lanes, not by the clock.
void DamInfo::Update() {
  if (WorldMgr::Instance().GetWorldType() == WorldType::Ladder) return;
  for (auto& floor : infoList) floor->Update();
}

void DamInfo::Clear() {
  for (auto& floor : infoList) floor->Clear();
}

void DamInfo::ResetAll() {
  for (auto& floor : infoList) floor->ResetAll();
}

void DamInfo::RefreshWorldData() { RefreshAllFloorGain(); }

void DamInfo::RefreshAllFloorGain() {
  // False marks a refresh after construction, so in a Ladder world each floor also announces its
  // new drag speed.
  for (auto& floor : infoList) floor->RefreshProfit(false);
}

void DamInfo::CEOUpgrade() {
  for (auto& floor : infoList) floor->RefreshData(true);
  RefreshAllFloorGain();
}

double DamInfo::GetIncome() const {
  double income = 0;
  for (const auto& floor : infoList) {
    if (floor->State() == UnlockState::Unlock) income += floor->GetPerSecondIncome();
  }
  return income;
}

void DamInfo::SetToWait(int index) {
  // The top floor, index 4, has no successor, so nothing is offered after it.
  if (index < 0 || index + 1 >= MAX_BAM) return;
  DamItemInfo& next = *infoList[index + 1];
  // Only a floor not offered yet is offered; one already bought keeps its state.
  if (next.State() != UnlockState::Lock) return;
  // The state changes before the callback, so a handler that looks at the floor already finds it
  // waiting.
  next.SetState(UnlockState::WaitUnlock);
  createNewAction(index + 1);
}

bool DamInfo::IsLastFloorCanUnlock() const {
  for (const auto& floor : infoList) {
    // The first waiting floor decides the answer, even if it is too expensive.
    if (floor->State() == UnlockState::WaitUnlock) return floor->CanUnlock();
  }
  return false;
}

int DamInfo::GetCanUpgradeCount() const {
  int count = 0;
  for (const auto& floor : infoList) {
    if (floor->State() == UnlockState::Unlock && floor->CanUpgrade()) ++count;
  }
  return count;
}

int DamInfo::GetUnlockCount() const {
  int count = 0;
  for (const auto& floor : infoList) {
    if (floor->State() == UnlockState::Unlock) ++count;
  }
  return count;
}

// The index counts from 1 here: 3 asks for floor index 2, and -1 gives floor 0's own price.
double DamInfo::GetUnlockCostByIndex(int index) const { return infoList[0]->GetUnlockCost(index); }

double DamInfo::GetUpgradeCostByIndexLevel(int damIndex, int taragetLevel) const {
  // Floor 0 only lends its world number; damIndex counts from 0 and the result holds no prestige
  // or CEO bonus.
  return infoList[0]->GetUpgradeCostByLevel(damIndex, taragetLevel);
}

double DamInfo::GetSecondIncomeByIndexLevel(int damIndex, int targetLevel) const {
  if (damIndex < 0 || damIndex >= MAX_BAM) return 0;
  // Unlike the two prices above, this asks the floor itself, because income depends on its own
  // prestige and factors.
  return infoList[damIndex]->GetSecondIncomeByLevel(targetLevel);
}

int DamInfo::GetDamLevelForFactory() const {
  int levels = 0;
  for (int i = 2; i < MAX_BAM; ++i) {
    const DamItemInfo& floor = *infoList[i];
    if (floor.State() != UnlockState::Unlock) continue;
    // With floor 2 open at level 10 and floor 3 prestiged at level 1, the sum is 10 + 25 = 35.
    levels += floor.PrestigeLv() > 0 ? DamItemInfo::MAX_LEVEL : floor.Level();
  }
  return levels;
}

void DamInfo::CollectOffsetGold() {
  for (auto& floor : infoList) floor->CollectOffsetGold();
}

int DamInfo::GetWaitCountIndex() const {
  for (const auto& floor : infoList) {
    // A floor whose pieces are all delivered still counts until it is opened, whereas
    // GetBuildingIndex stops reporting it at CountFinish.
    if (floor->State() == UnlockState::WaitCount || floor->State() == UnlockState::CountFinish) {
      return floor->curIndex;
    }
  }
  return -1;
}

int DamInfo::GetBuildingIndex() const {
  const DamItemInfo* floor = Building();
  return floor != nullptr ? floor->curIndex : -1;
}

DamItemInfo* DamInfo::Building() const {
  for (const auto& floor : infoList) {
    if (floor->State() == UnlockState::WaitCount) return floor.get();
  }
  return nullptr;
}

bool DamInfo::CheckCurFinish() const {
  const DamItemInfo* floor = Building();
  // No floor under construction counts as finished.
  return floor == nullptr || floor->CheckCurFinish();
}

BuildItemType DamInfo::GetCurBuildType() const {
  const DamItemInfo* floor = Building();
  // Wood is also the answer when nothing is being built, so it does not prove that wood is needed;
  // GetBuildLeftCount returns 0 in that case.
  return floor != nullptr ? floor->GetCurBuildType() : BuildItemType::Wood;
}

int DamInfo::GetBuildLeftCount() const {
  const DamItemInfo* floor = Building();
  return floor != nullptr ? floor->GetBuildLeftCount() : 0;
}

void DamInfo::AddBuildOffset(int count) {
  if (DamItemInfo* floor = Building()) floor->AddBuildOffset(count);
}

void DamInfo::AddBuildCount(BuildItemType itemType) {
  if (DamItemInfo* floor = Building()) floor->AddBuildCount(itemType);
}

void DamInfo::ADMinusOffset(BuildItemType type, int count) {
  if (DamItemInfo* floor = Building()) floor->ADMinusOffset(type, count);
}

void DamInfo::AddUseTree() {
  if (DamItemInfo* floor = Building()) floor->SetUseTree(floor->UseTree() + 1);
}

int DamInfo::GetUseTreeCount(int index) const {
  if (index < 0 || index >= MAX_BAM) return 0;
  return infoList[index]->UseTree();
}

}  // namespace rw
