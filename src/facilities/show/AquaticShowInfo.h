// The aquatic show of a Glacier world: three spots, each with its audience.
#pragma once

#include "facilities/common/AdUnlockSpotList.h"
#include "facilities/show/AquaticShowItemInfo.h"

namespace rw {

class AquaticShowInfo : public AdUnlockSpotList<AquaticShowItemInfo> {
 public:
  static constexpr int MAX_AQUATIC_SHOW = SPOT_COUNT;
  static constexpr float AQUATIC_SHOW_GAIN_TIME = AquaticShowItemInfo::AQUATIC_SHOW_GAIN_TIME;

  explicit AquaticShowInfo(int world) : AdUnlockSpotList(world) {}

  void Update() {
    for (const auto& spot : infoList) spot->Update();
  }
  // The world is left: every payment interval starts again from 0.
  void Clear() {
    for (const auto& spot : infoList) spot->gainTimer = 0;
  }
};

}  // namespace rw
