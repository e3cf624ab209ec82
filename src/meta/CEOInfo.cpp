/*
 * Holds one CEO's saved level and derives prices and skill additions from it and the table row.
 * The constructor loads the level and resolves the row's skill list. Paid, free and piece unlocks
 * all go through Upgrade, whose CEOUpgrade message makes CEOMgr sum the additions again.
 */
#include "meta/CEOInfo.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "sdk/core/SDKBundle.h"

namespace rw {
namespace {

// The addition of `skill` for a CEO at level `lv`.
float AdditionAt(const RefCEOSkill& skill, int lv) {
  // Level 1 gives the table value in the stepwise kinds. At level 3, with two steps, a profit Add
  // of 0.5 becomes 0.52, a FactorySpend Add of 0.5 becomes 0.48 and a DynamoTime Add of 10 becomes
  // 8.
  const float steps = static_cast<float>(lv - 1);
  switch (skill.CEOSkillType) {
    case CEOSkillType::DamProfits:
    case CEOSkillType::DynamoProfits:
    case CEOSkillType::PortProfits:
    case CEOSkillType::FactoryProfits:
      return skill.Add + 0.01f * steps;
    case CEOSkillType::DynamoTime:
      return skill.Add - steps;
    case CEOSkillType::FactorySpend:
      return skill.Add + -0.01f * steps;
    default:
      // The other kinds scale with the level itself: an Add of 0.5 at level 3 gives 1.5.
      return skill.Add * static_cast<float>(lv);
  }
}

}  // namespace

CEOInfo::CEOInfo(const RefCEO& row)
    : refCEO(&row), m_lv(CEO_LV_KEY + engine::IntToText(row.Index), 0, SavedRange<int>{0, 1 << 20}) {
  m_lv.Load();
  // The table is checked when shipped: a piece that is not a number ends the list there.
  std::string_view rest = row.Skills;
  while (!rest.empty()) {
    const std::string_view::size_type comma = rest.find(',');
    int index = 0;
    if (!engine::TryParseInt(rest.substr(0, comma), index)) {
      engine::Log::Error("error RefCEO Skills:" + row.Skills);
      break;
    }
    // An index without a skill row is skipped and the pieces after it are still read.
    if (const RefCEOSkill* skill = RefCEOSkill::GetRef(index)) skillList.push_back(skill);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
}

// Each level adds 2 to the price: a Cost of 10 is 14 at level 3.
double CEOInfo::GetCost() const { return refCEO->Cost + 2 * (m_lv - 1); }

bool CEOInfo::CanUpgrade() const { return CurrencyMgr::Instance().Diamond() >= GetCost(); }

void CEOInfo::Upgrade(bool free) {
  if (!free && !CanUpgrade()) return;
  // Paid before the level rises, since GetCost reads the level.
  if (!free) CurrencyMgr::Instance().AddDiamond(-GetCost());
  SetLv(m_lv + 1);
  Send::SendMsg(SendType::CEOUpgrade);
}

float CEOInfo::GetSkillAddition(const RefCEOSkill& skill) const { return AdditionAt(skill, m_lv); }

float CEOInfo::GetShowAddition(const RefCEOSkill& skill) const {
  return AdditionAt(skill, m_lv < 1 ? 1 : m_lv.Get());
}

bool CEOInfo::CanUnlockPiece() const { return CurrencyMgr::Instance().CeoPiece() >= UNLOCK_PIECE_COST; }

void CEOInfo::TryPieceUnlock() {
  if (!CanUnlockPiece()) return;
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.SetCeoPiece(wallet.CeoPiece() + -UNLOCK_PIECE_COST);
  // The pieces are the payment, so the upgrade must be free or diamonds would be taken too.
  Upgrade(true);
  Quenvar::Bundles::SDKBundle::TrackCustomEvent("Achievement_Reward", {"Unlock_Piece_CEO", refCEO->Index});
}

}  // namespace rw
