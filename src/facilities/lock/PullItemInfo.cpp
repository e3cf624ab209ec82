/*
 * Prices, values and raises one tow-boat upgrade line from its saved level and its RefPull row.
 * GetCost turns the level into a place on the world's unlock or upgrade curve, and the two
 * affordability checks build on it. TryUpgrade saves the new level and then broadcasts PullUpgrade
 * with the line's type.
 */
#include "facilities/lock/PullItemInfo.h"

#include "facilities/common/FacilityKey.h"
#include "facilities/common/Payment.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefPull.h"
#include "ui/MainWindow.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

// The k-th Speed or Profit level is priced at every sixth step of the upgrade curve, floor by
// floor, and at the top floor's last level past it.
constexpr int kLevelStep = 6;
constexpr int kFloorLevels = 25;
constexpr int kTopFloor = 4;

}  // namespace

// GetKey reads worldIndex and refPull, so m_level must stay declared after both in the class.
PullItemInfo::PullItemInfo(int worldIndex_, const RefPull& row)
    : worldIndex(worldIndex_), refPull(&row), m_level(GetKey(LEVEL), 0) {
  m_level.Load();
}

std::string PullItemInfo::GetKey(const char* key) const {
  return FacilityKey("Pull_{0}_{1}_{2}", worldIndex, refPull->Index, key);
}

PullType PullItemInfo::Type() const { return refPull->PullType; }

bool PullItemInfo::IsMax() const { return m_level >= refPull->MaxLv; }

double PullItemInfo::GetCost() const {
  if (IsMax()) return 0;
  const WorldMgr& worlds = WorldMgr::Instance();
  switch (Type()) {
    case PullType::Count:
      return worlds.GetUnlockCostByIndex(m_level + 1);
    case PullType::Speed:
    case PullType::Profit: {
      // Level 4 gives x = 30, which is floor 1, level 5. Level 19 gives 120, floor 4, level 20;
      // level 20 gives 126, past the total of 125, so the price stays at the top floor's level 25.
      const int x = kLevelStep * (m_level + 1);
      const int total = kFloorLevels * (kTopFloor + 1);
      if (x < total) return worlds.GetUpgradeCostByIndexLevel(x / kFloorLevels, x % kFloorLevels);
      return worlds.GetUpgradeCostByIndexLevel(kTopFloor, kFloorLevels);
    }
  }
  return 0;
}

double PullItemInfo::GetValue() const {
  if (Type() == PullType::Count) return m_level;
  const float step = refPull->Profit * static_cast<float>(m_level.Get());
  return static_cast<double>(step) + BASE_VALUE;
}

bool PullItemInfo::CanUpgrade() const {
  return !IsMax() && CanAfford(GetCost(), CurrencyMgr::Instance().Gold());
}

bool PullItemInfo::CanADUpgrade() const {
  const double cost = GetCost();
  return !IsMax() && cost > CurrencyMgr::Instance().Gold() && cost < MainWindow::GetFlyReward();
}

bool PullItemInfo::TryUpgrade(bool isFree) {
  // Taken before SetLevel, because GetCost prices the level after the current one and would charge
  // for the following step once the level has risen.
  const double cost = GetCost();
  if (isFree) {
    SetLevel(m_level + 1);
  } else {
    if (!CanUpgrade()) return false;
    SetLevel(m_level + 1);
    CurrencyMgr::Instance().MinusCoin(cost);
  }
  Send::SendMsg(SendType::PullUpgrade, {Type()});
  return true;
}

}  // namespace rw
