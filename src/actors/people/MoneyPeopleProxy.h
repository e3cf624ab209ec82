// The money carrier of a dam lane: it walks up to its floor with the floor's cash, drops it on the
// floor's pile and walks back out.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

class DamItemView;

// Climbs the points of `moveRoot` from the first up to its floor's (two more past the third floor
// in autumn worlds), goes to the next point of `backRoot` to drop its bundles there, then walks the
// points of `backRoot` down to the first and recycles itself. Every leg turns to face its point in
// 0.2 s while it moves there in a straight line at `moveSpeed`. The walk is its own per-frame step,
// so a carrier on its way allocates nothing.
class MoneyPeopleProxy : public engine::Behaviour {
 public:
  // Seconds of the turn toward the next point.
  static constexpr float TURN_SECONDS = 0.2f;
  // Spacing of the carried bundles, one above the other.
  static constexpr float BUNDLE_SPACING = 0.16f;

  void Awake() override;
  void Update() override;
  // Loads the floor's bundles (one per five levels, plus one) and starts the climb.
  void SetToDam(DamItemView* targetDam, engine::Transform* moveRoot, engine::Transform* backRoot);
  // Bundles and tweens dropped, RecycleMoneyPeople sent, back to the pool.
  void Recycle();

  float moveSpeed = 0.5f;
  DamItemView* targetDam = nullptr;
  engine::Transform* moneyRoot = nullptr;
  int moveFlag = 0;
  engine::Ref<engine::Transform> moveRoot;
  engine::Ref<engine::Transform> backRoot;

  void Deserialize(const nlohmann::json& fields) override;

 private:
  // The last climbing point of the floor.
  int TopFlag() const;
  using Arrival = void (MoneyPeopleProxy::*)();
  // Turns to and walks to child `index` of `root`, then runs `arrived`; a missing point recycles.
  void MoveTo(engine::Transform* root, int index, Arrival arrived);
  void Climbed();
  void Dropped();
  void Returned();
  void RecycleBundles();

  // The leg under way: its point, what its arrival does, and the turn toward it.
  engine::Ref<engine::Transform> legPoint;
  Arrival legArrival = nullptr;
  engine::Quaternion turnFrom{};
  engine::Quaternion turnTo{};
  float turnTime = 0;
};

}  // namespace rw
