/*
 * Keeps the saved stock of one boost row, under a key ending in the row's index, and turns spent
 * units into running time at BoostMgr.
 */
#include "meta/BoostInfo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "framework/Send.h"
#include "framework/refdata/RefBoost.h"
#include "meta/BoostMgr.h"

namespace rw {

BoostInfo::BoostInfo(const RefBoost& refBoost_)
    : refBoost(&refBoost_),
      index(refBoost_.Index),
      m_boostBackpack(BOOST_BACKPACK_KEY + engine::IntToText(refBoost_.Index), 0,
                      SavedRange<int>{0, 1'000'000}, [] { Send::SendMsg(SendType::BoostBackpackChange); }) {
  m_boostBackpack.Load();
}

void BoostInfo::SetBoostBackpack(int count) { m_boostBackpack.Set(count); }

void BoostInfo::Use(int count) {
  if (BoostBackpack() < count) {
    engine::Log::Error("Not much boost_" + engine::IntToText(index));
    return;
  }
  SetBoostBackpack(BoostBackpack() - count);
  // Widened to 64 bits before multiplying: 1,000,000 units of 3600 seconds make 3.6 billion, more
  // than a 32-bit int holds.
  BoostMgr::Instance().AddTime(refBoost->BoostType, static_cast<int64_t>(refBoost->Time) * count);
}

}  // namespace rw
