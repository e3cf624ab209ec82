#pragma once

#include "engine/core/Math.h"

namespace rw {

// The arc of every carried item's flight.
class EMath {
 public:
  // The point at t of the straight line from start to end (t clamped to 0..1), raised on y by
  // 4 * height * t * (1 - t) with t unclamped: start at 0, end at 1, height above the middle at 0.5.
  static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
    engine::Vector3 base = engine::Vector3::Lerp(start, end, t);
    base.y += Lift(height, t);
    return base;
  }
  static engine::Vector2 Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t) {
    engine::Vector2 base = engine::Vector2::Lerp(start, end, t);
    base.y += Lift(height, t);
    return base;
  }

 private:
  static float Lift(float height, float t) { return 4 * (height * t - height * t * t); }
};

}  // namespace rw
