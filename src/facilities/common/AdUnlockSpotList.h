// The three spots of a facility opened by rewarded ads, as its world model holds them.
#pragma once

#include <memory>
#include <vector>

#include "world/CallbackList.h"
#include "world/UnlockState.h"

namespace rw {

// Spots 0, 1, 2 of one world, made in index order. Opening spot i makes spot i + 1 wait (the third
// is the last) and asks the view to build what the open spot shows.
template <class Spot>
class AdUnlockSpotList {
 public:
  static constexpr int SPOT_COUNT = 3;

  explicit AdUnlockSpotList(int worldIndex_) : worldIndex(worldIndex_) {
    for (int i = 0; i < SPOT_COUNT; ++i) infoList.push_back(std::make_unique<Spot>(worldIndex, i));
  }
  AdUnlockSpotList(const AdUnlockSpotList&) = delete;
  AdUnlockSpotList& operator=(const AdUnlockSpotList&) = delete;

  const std::vector<std::unique_ptr<Spot>>& InfoList() const { return infoList; }

  // Spot `index` was opened.
  void SetToWait(int index) {
    if (index >= 0 && index <= 1) infoList[index + 1]->SetToWait();
    createNewAction(false, index);
  }
  // Dam floor four opened: the unlock panel may show.
  void EnableUI() { enableUI(); }
  // The first spot not open, or nullptr when all are.
  Spot* GetNextUnlockSpot() const {
    for (const auto& spot : infoList) {
      if (spot->State() != UnlockState::Unlock) return spot.get();
    }
    return nullptr;
  }
  int GetUnlockCount() const {
    int count = 0;
    for (const auto& spot : infoList) count += spot->State() == UnlockState::Unlock ? 1 : 0;
    return count;
  }
  // What spot `index` pays each time; 0 for an index the world does not have.
  double GetFishingSpotGain(int index) const {
    if (index < 0 || index >= SPOT_COUNT) return 0;
    return infoList[index]->OnceGain();
  }
  void ResetAll() {
    for (const auto& spot : infoList) spot->ResetAll();
  }

  const int worldIndex;
  // (isInit, index): build what spot `index` shows.
  CallbackList<bool, int> createNewAction;
  CallbackList<> enableUI;

 protected:
  ~AdUnlockSpotList() = default;

  std::vector<std::unique_ptr<Spot>> infoList;
};

}  // namespace rw
