#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

class AnimEventMgr;

// The sand digger of a shore area: while active it puts a sand portion on its belt every
// `createDuration` seconds; the portions run to the pile, where workers and the utility vehicle
// take them. The pile is never saved. Its dig animation's "SandWaterFX" event splashes, through the
// animation-event relay beside its animator.
class SandMachineProxy : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> takePoint;
  engine::Ref<engine::Transform> createPoint;
  engine::Ref<engine::Transform> finishPoint;
  engine::Ref<engine::Transform> sandRoot;
  engine::Ref<engine::Transform> carTakePoint;
  engine::Ref<engine::Transform> fxPoint;
  engine::Ref<AnimEventMgr> animEvent;
  float createTimer = 0;
  float createDuration = 0.3f;
  int curCount = 0;
  int offsetCount = 0;
  int maxCount = 30;

  // The place of the pile's portion `index` under "SandRoot": layers of two by three.
  static engine::Vector3 SandSlot(int index);

  void SetEnable(bool enable);
  engine::Transform* GetTakePoint(int pointIndex) const;
  engine::Transform* GetCarTakePoint() const { return carTakePoint.get(); }
  // The portion on top of the pile; none when the pile is empty.
  engine::Transform* GetTakeSand() const;
  // A taken portion has reached its taker.
  void TakeSand() { --curCount; }
  // A portion has landed on the pile.
  void AddCount();
  void RefreshSand();
  bool CheckMax() const { return curCount + offsetCount >= maxCount; }
  // Empties belt and pile.
  void Clear();
  // The water splash where the digger dips in.
  void EnableSandWater();

  void Awake() override;
  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  void CreateSand();
};

}  // namespace rw
