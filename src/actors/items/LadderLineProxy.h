// A cable stretched between two points: a tow boat's tow line, or a lane trailer's line to a boat.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

// The cable's object lies along its local z axis over one unit of length and hangs at the origin of
// its start point: put there at the hook-up, nothing moves it off. Hooked up, it grows from the
// scale it has to the distance between its ends over 0.3 s, then follows both ends every frame.
class LadderLineProxy : public engine::Behaviour {
 public:
  static constexpr float STRETCH_DURATION = 0.3f;

  void SetLine(engine::Transform* start, engine::Transform* finish);
  void Update() override;
  // Lets go of both ends and goes back to the pool.
  void Recycle();

  engine::Transform* StartPoint() const { return startPoint.get(); }
  engine::Transform* FinishPoint() const { return finishPoint.get(); }
  bool CanUpdateScale() const { return canUpdateScale; }

 private:
  // At the start, looking at the finish `span` away, the start turned by `startTurn`.
  void PlaceBetweenEnds(engine::Vector3 span, engine::Quaternion startTurn);

  // What a frame reads before it decides, side by side.
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Transform> finishPoint;
  bool canUpdateScale = false;
  bool placed = false;
  // Hanging under its start, the cable's pose follows from these two alone: while neither changes
  // (the ends move together, or stand still) it stays as it was placed.
  engine::Vector3 placedSpan;
  engine::Quaternion placedTurn;
};

}  // namespace rw
