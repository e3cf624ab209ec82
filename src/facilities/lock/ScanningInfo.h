// The three scanner gates of a lock world and the lanes each one serves.
#pragma once

#include "facilities/common/AdUnlockSpotList.h"
#include "facilities/lock/ScanningSpotInfo.h"

namespace rw {

// Scanner 0 serves lanes 0 and 1, scanner 1 lanes 2 and 3, scanner 2 lane 4. The third scanner
// waits only once all five lanes are open. No timers, no per-frame step.
class ScanningInfo : public AdUnlockSpotList<ScanningSpotInfo> {
 public:
  static constexpr int MAX_SCANNING_SPOT = SPOT_COUNT;
  static constexpr int THIRD_SCANNING_INDEX = 2;
  static constexpr int THIRD_SCANNING_UNLOCK_LINE = 5;
  static constexpr int LINE_COUNT = 5;

  explicit ScanningInfo(int world) : AdUnlockSpotList(world) {}

  void Clear() {}
  // Scanner `index` was opened.
  void SetToWait(int index);
  bool CheckCanSetToWait(int index) const;
  // Catches the third scanner up when the fifth lane opens after the second scanner was bought.
  void RefreshUnlockState();
  // The first scanner waiting for its ad, or nullptr.
  ScanningSpotInfo* GetNextUnlockSpot() const;
  bool IsScannerUnlock(int lineIndex) const;
  // The scanner of a lane, -1 for a lane outside 0..4.
  static int GetSpotIndex(int lineIndex);
  // A boat of lane `lineIndex` left the scanner: whether its scanner paid.
  bool TryGetGain(int lineIndex);
};

}  // namespace rw
