// One lock-boat kind in one world: offered, bought with diamonds or an ad, owned.
#pragma once

#include <string>

#include "framework/SavedField.h"
#include "world/UnlockState.h"

namespace rw {

struct RefLadderBoat;

// Kind 1 is owned in every world from the start; the others are offered once the current world
// has opened `UnlockLine` floors. The state is saved the moment it changes.
class LadderBoatInfo {
 public:
  static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";

  LadderBoatInfo(int worldIndex, const RefLadderBoat& refLadderBoat);
  LadderBoatInfo(const LadderBoatInfo&) = delete;
  LadderBoatInfo& operator=(const LadderBoatInfo&) = delete;

  UnlockState State() const { return m_state; }
  void SetState(UnlockState value) { m_state.Set(value); }

  void RefreshUnlock();
  bool IsFree() const;
  bool CanBuy() const;
  // The purchase: diamonds unless `isFree` (the ad's reward) or the kind costs nothing. Only a
  // kind on offer is bought, so a double tap or a late ad reward never charges twice.
  void CheckUnlock(bool isFree);
  void Unlock();
  void Reset() { SetState(UnlockState::Lock); }

  const int worldIndex;
  const RefLadderBoat* const refLadderBoat;

 private:
  std::string Key() const;

  SavedField<UnlockState> m_state;
};

}  // namespace rw
