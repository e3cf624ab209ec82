// One CEO of the roster: its table row, its saved level and its skills.
#pragma once

#include <string>
#include <vector>

#include "framework/SavedField.h"
#include "framework/refdata/RefCEO.h"
#include "framework/refdata/RefCEOSkill.h"

namespace rw {

class CEOInfo {
 public:
  static constexpr const char* CEO_LV_KEY = "CEOLv_";
  // Pieces that unlock a Piece CEO.
  static constexpr double UNLOCK_PIECE_COST = 75;
  // Levels above this one are the top.
  static constexpr int MAX_LV = 4;

  explicit CEOInfo(const RefCEO& row);
  CEOInfo(const CEOInfo&) = delete;
  CEOInfo& operator=(const CEOInfo&) = delete;

  int Lv() const { return m_lv; }
  void SetLv(int value) { m_lv.Set(value); }

  double GetCost() const;
  bool CanUpgrade() const;
  bool IsMax() const { return m_lv > MAX_LV; }
  // One level up, for diamonds unless `free`; no cap here, the views stop at the top.
  void Upgrade(bool free);
  // What `skill` adds at the stored level, and at least level 1 for showing.
  float GetSkillAddition(const RefCEOSkill& skill) const;
  float GetShowAddition(const RefCEOSkill& skill) const;
  const std::string& GetName() const { return refCEO->Name; }
  const std::string& GetCEOIcon() const { return refCEO->Icon; }
  double GetUnlockPieceCost() const { return UNLOCK_PIECE_COST; }
  bool CanUnlockPiece() const;
  void TryPieceUnlock();
  void Reset() { SetLv(0); }

  const RefCEO* const refCEO;
  std::vector<const RefCEOSkill*> skillList;

 private:
  SavedField<int> m_lv;
};

}  // namespace rw
