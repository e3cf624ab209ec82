/*
 * Decides when each scanner may wait for its ad, and maps lanes to scanners. Opening one scanner
 * moves the next to WaitUnlock, while the third also needs five open lanes. TryGetGain only fires
 * the scanner's callback; ScanningItemView adds the money.
 */
#include "facilities/lock/ScanningInfo.h"

#include "world/WorldMgr.h"

namespace rw {
namespace {

constexpr int kLineToScanner[ScanningInfo::LINE_COUNT] = {0, 0, 1, 1, 2};

bool AllLinesOpen() {
  return WorldMgr::Instance().GetUnlockDamCount() >= ScanningInfo::THIRD_SCANNING_UNLOCK_LINE;
}

}  // namespace

void ScanningInfo::SetToWait(int index) {
  // Scanner 2 has no successor, hence the limit of 1. Opening scanner 1 with four lanes open
  // leaves scanner 2 locked, yet createNewAction still fires for the scanner just opened.
  if (index >= 0 && index <= 1 && CheckCanSetToWait(index + 1) &&
      infoList[index + 1]->State() != UnlockState::Unlock)
    infoList[index + 1]->SetState(UnlockState::WaitUnlock);
  createNewAction(false, index);
}

bool ScanningInfo::CheckCanSetToWait(int index) const {
  return index != THIRD_SCANNING_INDEX || AllLinesOpen();
}

void ScanningInfo::RefreshUnlockState() {
  ScanningSpotInfo& third = *infoList[THIRD_SCANNING_INDEX];
  // Only a third scanner still in Lock is moved, so repeated calls do not disturb one that waits
  // or is open.
  if (AllLinesOpen() && third.State() == UnlockState::Lock &&
      infoList[THIRD_SCANNING_INDEX - 1]->State() == UnlockState::Unlock)
    third.SetState(UnlockState::WaitUnlock);
}

ScanningSpotInfo* ScanningInfo::GetNextUnlockSpot() const {
  for (const auto& spot : infoList) {
    if (spot->State() == UnlockState::WaitUnlock) return spot.get();
  }
  return nullptr;
}

int ScanningInfo::GetSpotIndex(int lineIndex) {
  if (lineIndex < 0 || lineIndex >= LINE_COUNT) return -1;
  return kLineToScanner[lineIndex];
}

bool ScanningInfo::IsScannerUnlock(int lineIndex) const {
  const int spot = GetSpotIndex(lineIndex);
  // The -1 of a lane outside 0..4 is stopped here, which lets TryGetGain index infoList without
  // its own check.
  return spot >= 0 && infoList[spot]->State() == UnlockState::Unlock;
}

bool ScanningInfo::TryGetGain(int lineIndex) {
  if (!IsScannerUnlock(lineIndex)) return false;
  infoList[GetSpotIndex(lineIndex)]->TryGetGain();
  return true;
}

}  // namespace rw
