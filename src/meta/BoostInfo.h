// A stock of unspent units of one income boost row, saved.
#pragma once

#include "framework/SavedField.h"

namespace rw {

struct RefBoost;

class BoostInfo {
 public:
  static constexpr const char* BOOST_BACKPACK_KEY = "BoostBackpack_";

  explicit BoostInfo(const RefBoost& refBoost);

  int BoostBackpack() const { return m_boostBackpack; }
  // Saves the stock and sends BoostBackpackChange.
  void SetBoostBackpack(int count);
  // Spends `count` units and runs the boost for their time; logs and changes nothing when the
  // stock is short.
  void Use(int count);

  const RefBoost* refBoost;
  int index;

 private:
  SavedField<int> m_boostBackpack;
};

}  // namespace rw
