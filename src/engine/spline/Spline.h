// A path through points measured by length, with its heading at any distance along it.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenPath.h"

namespace engine {

// Points in world space joined by a Catmull-Rom curve through every one of them, or by straight
// lines. Distances run from 0 at the first point to length() at the last.
class Spline {
 public:
  static constexpr int kDefaultResolution = 10;

  // A single point at the origin.
  Spline();
  explicit Spline(std::vector<Vector3> points, PathType type = PathType::CatmullRom,
                  int resolution = kDefaultResolution);

  float length() const { return path_.length(); }
  int pointCount() const { return static_cast<int>(points_.size()); }
  const std::vector<Vector3>& points() const { return points_; }
  // The point `distance` along the path, clamped to its ends.
  Vector3 PointAt(float distance) const {
    const float total = path_.length();
    return total <= 0 ? points_.back() : path_.PointAt(distance / total);
  }
  // The unit heading of the path `distance` along it; zero on a path of no length.
  Vector3 DirectionAt(float distance) const {
    return straightHeading_ && !std::isnan(distance) ? *straightHeading_ : MeasuredDirectionAt(distance);
  }
  // How far along the path point `index` lies.
  float DistanceOf(int index) const { return path_.FractionOf(index) * path_.length(); }

 private:
  Vector3 MeasuredDirectionAt(float distance) const;

  std::vector<Vector3> points_;
  TweenPath path_;
  // The heading everywhere along a linear path that runs straight along one axis (which has a
  // length).
  std::optional<Vector3> straightHeading_;
};

}  // namespace engine
