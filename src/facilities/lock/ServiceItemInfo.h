// One service station of a lock world: a gas station, a shop or a dining room.
#pragma once

#include "world/DynamoItemInfo.h"

namespace rw {

// Bought with gold once enough lanes are open, then filling on the generators' 60 s cycle from the
// same RefDynamo row; only its save keys, purchase message, event and interstitial are its own.
class ServiceItemInfo : public DynamoItemInfo {
 public:
  ServiceItemInfo(int world, int index) : DynamoItemInfo(kService, world, index) {}

  void SetToWait() { SetState(UnlockState::WaitUnlock); }

 private:
  static constexpr Kind kService{"Service_{0}_{1}_{2}", SendType::UnlockService, "Unlock_Service",
                                 InterAdType::UnlockService};
};

}  // namespace rw
