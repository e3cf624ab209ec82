#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "world/CallbackList.h"
#include "world/DynamoItemInfo.h"

namespace rw {

// The three generators of one world. Generator k is offered once the dam has the floors its row
// asks for and generators 0 to k - 1 run, whichever comes last.
class DynamoInfo {
 public:
  static constexpr int MAX_DYNAMO = 3;
  static constexpr float X_DIS = 4.8f;

  explicit DynamoInfo(int worldIndex);

  void Update();
  void Clear();
  void ResetAll();
  void RefreshData();
  int GetUnlockCount() const;
  int GetUnlockDynamoCount() const { return GetUnlockCount(); }
  // Generator `index` was bought: the next one is offered when the dam allows it.
  void SetToWait(int index);
  // Floor number `count` of the dam opened: offers the generators waiting for it.
  void CheckNextWait(int count);
  void CollectAll();
  engine::Vector3 GetPos(int index) const { return {static_cast<float>(index) * X_DIS, 0, 0}; }

  const int worldIndex;
  std::vector<std::unique_ptr<DynamoItemInfo>> infoList;
  CallbackList<int> createNewAction;
  CallbackList<> refreshCoilAction;

 private:
  void Offer(DynamoItemInfo& item);
};

}  // namespace rw
