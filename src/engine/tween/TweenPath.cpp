#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(resolution, 1)) {
  if (points_.empty()) points_.push_back(Vector3::zero());
  samples_.push_back({0, 0.0f, 0.0f});
  pointFraction_.push_back(0.0f);  // the distance of each point first, divided by the length below
  int segments = static_cast<int>(points_.size()) - 1;
  Vector3 previous = points_.front();
  for (int segment = 0; segment < segments; ++segment) {
    for (int piece = 1; piece <= Pieces(); ++piece) {
      float u = static_cast<float>(piece) / static_cast<float>(Pieces());
      Vector3 point = piece == Pieces() ? points_[segment + 1] : SegmentPoint(segment, u);
      length_ += Vector3::Distance(previous, point);
      samples_.push_back({segment, u, length_});
      previous = point;
    }
    pointFraction_.push_back(length_);
  }
  // A path of no length has every point at 0 (see FractionOf), and nothing to divide by.
  if (!(length_ <= 0)) {
    for (float& fraction : pointFraction_) fraction /= length_;
  }
}

// Inline, as every point looked up along the path comes from here.
inline Vector3 TweenPath::SegmentPoint(int segment, float u) const {
  const Vector3& p1 = points_[segment];
  const Vector3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
  // The curve's ends are steered by the first and last points mirrored beyond them.
  int last = static_cast<int>(points_.size()) - 1;
  Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
  Vector3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2.0f - p1;
  float u2 = u * u;
  float u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

// Defined ahead of its one caller, which takes it in.
inline std::size_t TweenPath::SampleAtOrBeyond(float distance) const {
  const Sample* samples = samples_.data();
  const std::size_t count = samples_.size();
  // Sample i is the one when it lies at or beyond the distance and the sample before it, unless
  // that is the first one, short of it.
  std::size_t i = lastSample_;
  if (!(samples[i].distance < distance) && (i == 1 || samples[i - 1].distance < distance)) return i;
  ++i;
  if (i < count && !(samples[i].distance < distance) && samples[i - 1].distance < distance) {
    return lastSample_ = i;
  }
  auto at = std::lower_bound(samples_.begin() + 1, samples_.end(), distance,
                             [](const Sample& sample, float d) { return sample.distance < d; });
  i = static_cast<std::size_t>(at - samples_.begin());
  if (i < count) lastSample_ = i;
  return i;
}

Vector3 TweenPath::PointAt(float fraction) const {
  if (length_ <= 0) return points_.back();
  float distance = std::clamp(fraction, 0.0f, 1.0f) * length_;
  const std::size_t index = SampleAtOrBeyond(distance);
  if (index == samples_.size()) return points_.back();
  const Sample& at = samples_[index];
  const Sample& before = samples_[index - 1];
  float piece = at.distance - before.distance;
  float along = piece > 0 ? (distance - before.distance) / piece : 1.0f;
  float step = 1.0f / static_cast<float>(Pieces());
  return SegmentPoint(at.segment, at.u - step + along * step);
}

}  // namespace engine
