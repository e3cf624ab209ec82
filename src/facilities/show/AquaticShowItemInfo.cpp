/*
 * Adds up frame time while a spot is open and calls gainOnce when the interval fills.
 */
#include "facilities/show/AquaticShowItemInfo.h"

#include "engine/core/Time.h"

namespace rw {

void AquaticShowItemInfo::Update() {
  if (State() != UnlockState::Unlock) return;
  gainTimer += engine::Time::deltaTime;
  if (gainTimer < AQUATIC_SHOW_GAIN_TIME) return;
  gainTimer = 0;
  gainOnce();
}

}  // namespace rw
