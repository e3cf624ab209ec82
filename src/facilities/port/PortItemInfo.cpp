/*
 * Keeps the level of one port upgrade in one world and derives its diamond price and its effect
 * from that level by fixed formulas. A purchase checks, pays, raises the level and then sends its
 * messages, so their readers see the new level.
 */
#include "facilities/port/PortItemInfo.h"

#include "engine/core/NumberText.h"
#include "facilities/common/FacilityKey.h"
#include "facilities/common/Payment.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefBoatUpgrade.h"
#include "sdk/core/SDKBundle.h"

namespace rw {

// GetKey reads worldIndex and refBoatUpgrade to build the key of m_level, so both must stay
// declared ahead of it.
PortItemInfo::PortItemInfo(int worldIndex_, const RefBoatUpgrade& refBoatUpgrade_)
    : worldIndex(worldIndex_), refBoatUpgrade(&refBoatUpgrade_), m_level(GetKey(LEVEL), 1) {
  m_level.Load();
}

std::string PortItemInfo::GetKey(const char* fieldName) const {
  return FacilityKey("Boat_{0}_{1}_{2}", worldIndex, refBoatUpgrade->Index, fieldName);
}

BoatUpgradeType PortItemInfo::Type() const { return refBoatUpgrade->BoatUpgradeType; }

// At level 1 the next Count level costs 10 and the next Income level 5; at level 2 they cost 20
// and 6.
double PortItemInfo::CostAt(BoatUpgradeType type, int level) {
  switch (type) {
    case BoatUpgradeType::Count:
      return 10.0 * level;
    case BoatUpgradeType::Income:
      return level + 4.0;
  }
  return 0;
}

double PortItemInfo::ValueAt(BoatUpgradeType type, int level) {
  switch (type) {
    case BoatUpgradeType::Count:
      return level;
    case BoatUpgradeType::Income:
      return (level - 1) * 0.05;
  }
  return 0;
}

std::string PortItemInfo::GetDescValue() const {
  switch (Type()) {
    case BoatUpgradeType::Count:
      return engine::IntToText(m_level);
    case BoatUpgradeType::Income:
      // The bonus of ValueAt in whole percent: level 3 gives 15 - 5 = 10, where ValueAt gives
      // 0.10.
      return engine::IntToText(5 * m_level - 5) + "%";
  }
  return {};
}

bool PortItemInfo::IsMax() const { return m_level >= refBoatUpgrade->MaxLv; }

bool PortItemInfo::CanUpgrade() const {
  return !IsMax() && CanAfford(GetCost(), CurrencyMgr::Instance().Diamond());
}

bool PortItemInfo::TryUpgrade() {
  if (!CanUpgrade()) return false;
  // GetCost follows the level, so the payment has to come before SetLevel or the price of the
  // level after would be taken.
  CurrencyMgr::Instance().MinusDiamond(GetCost());
  SetLevel(m_level + 1);
  Send::SendMsg(SendType::BoatUpgrade, {Type()});
  if (Type() == BoatUpgradeType::Count) {
    Quenvar::Bundles::SDKBundle::TrackCustomEvent("Unlock_Boat", {worldIndex, m_level.Get()});
  }
  return true;
}

}  // namespace rw
