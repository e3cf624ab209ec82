// The utility vehicle of a shore area: hired by a rewarded ad, it fetches construction pieces for
// the floor being built like a worker, three times as fast and three times as much.
#pragma once

#include "actors/states/TimerState.h"
#include "actors/workers/BuildFetcher.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "world/BuildItemType.h"

namespace rw {

class TriggerProxy;

// On the pooled templates "Utility Vehicle" and "Utility Vehicle_F" (folder "Tree"), parked at its
// area's car point. While the world's ad car is hired and its area's floor waits for construction
// it runs the worker's machine; when the hire ends it gives back what it reserved and has not
// handed over, drops what it carries and drives back to park. While not hired, the hire sign and
// the tap area over it open the hire window, on the area being built only.
class CutCarProxy : public BuildFetcher {
 public:
  // Speed and capacity of the best worker are multiplied by this.
  static constexpr float kWorkerMultiple = 3;
  // How long the vehicle waits before it looks again for a free resource of the needed kind.
  static constexpr float kResourceRetrySeconds = 1;

  engine::Ref<TriggerProxy> triggerProxy;
  engine::Ref<engine::GameObject> digFX;
  engine::Ref<engine::Transform> idlePoint;
  engine::Ref<engine::GameObject> adGO;
  int offsetCount = 0;

  CutCarProxy();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void SetData(int areaIndex, float speed, int maxCount, engine::Transform* idlePoint);
  void RefreshSpeed(float speed);
  void RefreshCapacity(int count);
  void UseADCar(bool enable);
  // The hire sign and the tap area show while no hire runs and this area's floor is being built.
  void DisableADCarCanUse();
  // Back to the pool: the machine reset to None without the active state's exit, carried and
  // flying pieces dropped.
  void Recycle();

 private:
  void BuildMachine();
  void ChooseTarget() override;
  void SubmitOnce() override;
  // What still arrives after the hire ended is dropped.
  void RelayStack() override;
  void RecycleCarried();
  void OnTap();
  void SetTargetWork(bool on);
  void Reserve(int count) override;
  engine::Transform* TakeSandPoint() const override;
  void ShowSign(bool show);

  // Nothing free of the needed kind: the choice is made again after kResourceRetrySeconds.
  bool waitsForResource_ = false;
  float retryTimer_ = 0;
};

}  // namespace rw
