#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Straight lines between the points, or a Catmull-Rom curve through all of them.
enum class PathType { Linear, CatmullRom };

// A path through points, walked by length: a fraction of the path is that fraction of its length,
// so a linear ease moves at one speed along it. Curves are measured with `resolution` straight
// pieces per segment.
class TweenPath {
 public:
  TweenPath(std::vector<Vector3> points, PathType type, int resolution);

  float length() const { return length_; }
  // The point at `fraction` (clamped to 0..1) of the length.
  Vector3 PointAt(float fraction) const;
  // The fraction of the length at which the path passes point `index`.
  float FractionOf(int index) const {
    if (length_ <= 0 || index < 0) return 0.0f;
    if (index >= static_cast<int>(pointFraction_.size())) return 1.0f;
    return pointFraction_[index];
  }

 private:
  struct Sample {
    int segment;
    float u;         // curve parameter within the segment, 0..1
    float distance;  // length from the first point
  };

  int Pieces() const { return type_ == PathType::Linear ? 1 : resolution_; }
  Vector3 SegmentPoint(int segment, float u) const;
  // The first sample after the first one that lies `distance` or more along, or the end if none
  // does: what a search of them all finds, looked for first at the one found last and the one after
  // it, as paths are mostly walked forward a little at a time.
  std::size_t SampleAtOrBeyond(float distance) const;

  std::vector<Vector3> points_;
  PathType type_;
  int resolution_;
  std::vector<Sample> samples_;
  std::vector<float> pointFraction_;  // of the length, at each point, worked out once
  float length_ = 0;
  mutable std::size_t lastSample_ = 1;  // found by the last search
};

}  // namespace engine
