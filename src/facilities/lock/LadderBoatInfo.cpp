/*
 * Carries one boat kind of one world through its saved states, from Lock over WaitUnlock to
 * Unlock. RefreshUnlock makes the first step when enough lanes are open, CheckUnlock the second
 * once the price is settled, and Unlock then tells the rest of the game.
 */
#include "facilities/lock/LadderBoatInfo.h"

#include "facilities/common/FacilityKey.h"
#include "facilities/common/Payment.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/WindowMgr.h"
#include "framework/refdata/RefLadderBoat.h"
#include "ui/NewBoatWindow.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"

namespace rw {

// Key() reads worldIndex and refLadderBoat, so both must stay declared before m_state in the
// class: members are initialised in order of declaration.
LadderBoatInfo::LadderBoatInfo(int worldIndex_, const RefLadderBoat& row)
    : worldIndex(worldIndex_), refLadderBoat(&row), m_state(Key(), UnlockState::Lock) {
  m_state.Load();
  // Runs on the loaded state, so a kind whose lanes were opened earlier is offered at once.
  RefreshUnlock();
}

std::string LadderBoatInfo::Key() const {
  return FacilityKey("LadderBoat_{0}_{1}_{2}", worldIndex, refLadderBoat->Index, UNLOCK_STATE);
}

void LadderBoatInfo::RefreshUnlock() {
  if (refLadderBoat->Index == 1) {
    SetState(UnlockState::Unlock);
    return;
  }
  // Leaves a kind that is offered or owned as it is. With UnlockLine 3, two open lanes keep it at
  // Lock and the third moves it to WaitUnlock.
  if (m_state != UnlockState::Lock) return;
  // A kind follows the lanes of its own world: at start-up every lock world's kinds are made
  // while another world may be the current one.
  const WorldInfo* world = WorldMgr::Instance().GetWorld(worldIndex);
  if (world != nullptr && world->GetUnlockDamCount() >= refLadderBoat->UnlockLine) {
    SetState(UnlockState::WaitUnlock);
    Send::SendMsg(SendType::RefreshLadderBoatTip);
  }
}

bool LadderBoatInfo::IsFree() const { return refLadderBoat->Price == 0; }

bool LadderBoatInfo::CanBuy() const {
  return CanAfford(refLadderBoat->Price, CurrencyMgr::Instance().Diamond());
}

void LadderBoatInfo::CheckUnlock(bool isFree) {
  if (m_state != UnlockState::WaitUnlock) return;
  if (!IsFree() && !isFree) {
    if (!CanBuy()) return;
    CurrencyMgr::Instance().MinusDiamond(refLadderBoat->Price);
  }
  Unlock();
}

// The state is set before the messages go out, as LadderBoatMgr::CheckTip and the draw of the next
// boat read it.
void LadderBoatInfo::Unlock() {
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
  SetState(UnlockState::Unlock);
  Send::SendMsg(SendType::UnlockLadderBoat, {refLadderBoat->Index});
  Send::SendMsg(SendType::RefreshLadderBoatTip);
  WindowMgr::Instance().OpenWindow<NewBoatWindow>();
  // Sent after the window is opened, so that the window can receive it. The number is counted from
  // zero: kind 3 sends 2.
  Send::SendMsg(SendType::SetNewBoat, {refLadderBoat->Index - 1});
}

}  // namespace rw
