/*
 * Keeps one ad-opened spot's saved state and payout. The constructor restores both, TryUnlock asks
 * for the ad, and SuccessAD opens the spot, fixes its payout and announces it.
 */
#include "facilities/common/AdUnlockSpot.h"

#include <algorithm>

#include "facilities/common/FacilityKey.h"
#include "framework/Send.h"
#include "meta/ADHelper.h"
#include "sdk/core/SDKBundle.h"
#include "world/WorldMgr.h"

namespace rw {

AdUnlockSpot::AdUnlockSpot(const char* keyFormat, int worldIndex_, int curIndex_)
    : worldIndex(worldIndex_),
      curIndex(curIndex_),
      m_keyFormat(keyFormat),
      m_onceGain(GetKey(ONCE_GAIN), 0),
      m_state(GetKey(UNLOCK_STATE), UnlockState::Lock) {
  m_onceGain.Load();
  m_state.Load();
  // Only a locked spot moves to waiting, so a loaded open spot 0 stays open.
  if (curIndex == 0 && m_state == UnlockState::Lock) SetToWait();
}

std::string AdUnlockSpot::GetKey(const char* fieldName) const {
  return FacilityKey(m_keyFormat, worldIndex, curIndex, fieldName);
}

void AdUnlockSpot::TryUnlock() {
  ADHelper::Instance().CheckShowRewardAD(
      AdType::FreeUnlock_FishingSpot, [this] { SuccessAD(); }, true);
}

void AdUnlockSpot::SuccessAD() {
  SetState(UnlockState::Unlock);
  const WorldMgr& worlds = WorldMgr::Instance();
  // With 120 gold per second the income share is 120 / 3 * 3.25 = 130; if the previous spot pays
  // 100, its double, 200, wins.
  const double previous = curIndex > 0 ? 2 * worlds.GetFishingSpotGain(curIndex - 1) : 0;
  SetOnceGain(std::max(worlds.SecondIncome() / 3 * GAIN_TIME, previous));
  Send::SendMsg(SendType::UnlockSpot, {curIndex});
  Quenvar::Bundles::SDKBundle::TrackCustomEvent("RoboticArm_Unlock", {worldIndex, curIndex + 1});
}

void AdUnlockSpot::ResetAll() {
  // Spot 0 is left locked too; constructing it again makes it wait.
  SetState(UnlockState::Lock);
  SetOnceGain(0);
}

}  // namespace rw
