/*
 * Prices, buys and describes one research line and keeps its level in the save store under a key
 * built from table row and world. The price comes from the table row, the level and the
 * ResearchCost discount, which UpgradeMgr sums over the lines in force. CanUpgrade,
 * CanFreeUpgradeCount and Upgrade all rest on that price, and a changed level is announced with
 * ResearchRefresh so that views can follow.
 */
#include "world/UpgradeInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefDescItem.h"
#include "framework/refdata/RefLanguage.h"
#include "ui/MainWindow.h"
#include "world/UpgradeMgr.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

// Line numbers of consecutive worlds lie this far apart.
constexpr int kLinesPerWorld = 5;
// Worlds from this id on add their id to the key.
constexpr int kFirstSuffixWorld = 4;
constexpr float kGrindStep = 0.43f;
constexpr double kFreeBudgetShare = 0.8;

}  // namespace

// GetKey reads refUpgrade and worldIndex while m_Lv is being built, so both must stay declared
// before m_Lv. The lower bound on Max keeps the saved range from turning upside down.
UpgradeInfo::UpgradeInfo(const RefUpgrade& refUpgrade_, int worldIndex_)
    : refUpgrade(&refUpgrade_),
      worldIndex(worldIndex_),
      m_Lv(GetKey(), 0, SavedRange<int>{0, std::max(refUpgrade_.Max, 0)}) {
  InitData();
}

std::string UpgradeInfo::GetKey() const {
  std::string key = UPGRADE_LV_KEY;
  if (worldIndex >= kFirstSuffixWorld) key += engine::Format("_{0}", worldIndex);
  const int line = refUpgrade->UpgradeType == UpgradeType::Epic
                       ? refUpgrade->Index
                       : refUpgrade->Index + kLinesPerWorld * worldIndex - kLinesPerWorld;
  return engine::Format(key, line);
}

float UpgradeInfo::GetLvProgress() const {
  return static_cast<float>(m_Lv) / static_cast<float>(refUpgrade->Max);
}

double UpgradeInfo::GetCost() const {
  return GetCost(m_Lv, UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost));
}

double UpgradeInfo::GetCost(int lv, float researchProfit) const {
  switch (refUpgrade->UpgradeType) {
    case UpgradeType::Epic:
      // An Epic price grows by the same amount each level and ignores the discount.
      return static_cast<double>(static_cast<float>(refUpgrade->BaseCost) +
                                 refUpgrade->GrindRate * static_cast<float>(lv));
    case UpgradeType::Common: {
      const int w = WorldMgr::Instance().CurWorldID();
      // The whole part of x becomes a power of ten and the fraction scales linearly up to the
      // next. With GrindRate 1 and level 2, x is 2.58, so the factor is 100 * 1.58 = 158. Each
      // further world multiplies the price by 100000.
      const float x = static_cast<float>(lv + 1) * kGrindStep * refUpgrade->GrindRate * 2;
      const int k = static_cast<int>(x);
      const float f = std::fmod(x, 1.0f);
      return std::pow(10.0, k) *
             (std::pow(10.0, kLinesPerWorld * w - kLinesPerWorld) * refUpgrade->BaseCost) *
             (1 + static_cast<double>(f)) * (1 - static_cast<double>(researchProfit));
    }
  }
  return 0;
}

double UpgradeInfo::Wallet() const {
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  return refUpgrade->UpgradeType == UpgradeType::Epic ? wallet.Diamond() : wallet.Gold();
}

// A price that overflowed to infinity is never affordable: paying it would leave no number in the
// wallet.
bool UpgradeInfo::CanUpgrade() const {
  const double price = GetCost();
  return m_Lv < refUpgrade->Max && std::isfinite(price) && Wallet() >= price;
}

float UpgradeInfo::GetProfit(int lv) const {
  return refUpgrade->Profit * static_cast<float>(lv != 0 ? lv : m_Lv);
}

// Fractional bonuses are shown as percentages, so 0.15 reads as 15, while time bonuses are already
// minutes and stay unscaled.
std::string UpgradeInfo::GetProfitStr(int lv) const {
  const float v = GetProfit(lv);
  switch (refUpgrade->ProfitType) {
    case ProfitType::ConveyorSpeed:
    case ProfitType::ProductPrice:
    case ProfitType::Efficiency:
    case ProfitType::Revenue:
    case ProfitType::GoldProduct:
      return engine::Format("+{0:0}%", v * 100);
    case ProfitType::AutoCollectTime:
    case ProfitType::BoostTime:
      return engine::Format("+{0} {1}", v, RefLanguage::GetValue("min"));
    case ProfitType::ResearchCost:
      return engine::Format("-{0}%", v * 100);
    case ProfitType::FreeCash:
      return engine::Format("+{0}%", v * 100);
  }
  return "";
}

std::string UpgradeInfo::GetDesc() const {
  const ProfitType type = refUpgrade->ProfitType;
  std::string key = refUpgrade->Desc;
  if (WorldMgr::Instance().GetWorldType() == WorldType::Ladder) {
    // These texts are lookup keys for the language table, so rewording one also changes which
    // entry is sought.
    if (type == ProfitType::ConveyorSpeed) key = "Increase ship speed {0}";
    if (type == ProfitType::ProductPrice) key = "Increase canal revenue {0}";
    if (type == ProfitType::Revenue) key = "Increase Canal 1-3 revenue {0}";
  } else if (type == ProfitType::Efficiency) {
    key = RefDescItem::GetDesc(DescItemType::UpgradeGenerator);
  }
  return RefLanguage::GetValue(key, false);
}

bool UpgradeInfo::IsUnLock() const {
  return worldIndex == 0 || worldIndex == WorldMgr::Instance().CurWorldID();
}

// Spends the budget level by level. With 800 to spend and prices of 300, 400 and 500, two levels
// are granted and the 100 left over is dropped.
int UpgradeInfo::CanFreeUpgradeCount() const {
  if (!IsUnLock() || IsMax() || CanUpgrade()) return 0;
  double budget = kFreeBudgetShare * MainWindow::GetFlyReward();
  const float rc = UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost);
  int n = 0;
  for (; m_Lv + n < refUpgrade->Max; ++n) {
    // Each free level of the discount line itself lowers the price of the next one.
    const float discount = refUpgrade->ProfitType == ProfitType::ResearchCost
                               ? rc + refUpgrade->Profit * static_cast<float>(n)
                               : rc;
    const double price = GetCost(m_Lv + n, discount);
    // Written as a negated test so that a price that is not a number also ends the loop.
    if (!(budget >= price)) break;
    budget -= price;
  }
  return n;
}

// A free upgrade adds up to count levels, cut at the top level; a paid one adds exactly one,
// whatever count says.
void UpgradeInfo::Upgrade(bool isFree, int count) {
  if (count < 1) return;
  const int room = refUpgrade->Max - m_Lv;
  if (room <= 0) return;
  if (isFree) {
    SetLv(m_Lv + std::min(count, room));
  } else {
    // The research window hides the button it cannot pay, but a level bought on credit would
    // leave the wallet below zero.
    if (!CanUpgrade()) return;
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    if (refUpgrade->UpgradeType == UpgradeType::Epic) {
      // Payment comes before SetLv, because GetCost prices the step from the current level.
      wallet.MinusDiamond(GetCost());
    } else {
      wallet.MinusCoin(GetCost());
    }
    SetLv(m_Lv + 1);
  }
  Send::SendMsg(SendType::ResearchRefresh);
}

}  // namespace rw
