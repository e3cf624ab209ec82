/*
 * Keeps a distance along a path and places the object at the matching point, facing along the path
 * if asked. Each frame Update advances that distance, clamps it to the clip, places the object
 * and, at the clip's end, stops before calling back. The path is looked up afresh on each use,
 * with an own path taking precedence over a template's. Setters that change the distance go
 * through SetDistance, so the clip holds for them too.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

SplineFollower::SplineFollower() { SetUpdating(false); }

void SplineFollower::SetFollow(bool follow) {
  follow_ = follow;
  SetUpdating(follow);
}

// The own path must go, as path() would otherwise keep preferring it. Distance and clip stay, and
// the object does not move until it is next placed.
void SplineFollower::SetSpline(SplinePath* spline) {
  template_ = spline;
  own_.reset();
}

void SplineFollower::SetPath(Spline spline) {
  template_ = nullptr;
  own_ = std::make_unique<const Spline>(std::move(spline));
}

bool SplineFollower::hasPath() const { return own_ != nullptr || template_.get() != nullptr; }

const Spline* SplineFollower::path() const {
  if (own_) return own_.get();
  if (SplinePath* spline = template_.get()) return &spline->spline();
  return nullptr;
}

void SplineFollower::SetClipRange(float from, float to) {
  clipFrom_ = std::min(from, to);
  clipTo_ = std::max(from, to);
  SetDistance(distance_);
}

// The limits are kept as asked and fitted to the path on each read. On a path 10 long, a clip of 2
// to 50 reads as 2 to 10, and one of 12 to 50 as 10 to 10. With no path both ends are 0.
SplineFollower::Clip SplineFollower::ClipOn(const Spline* spline) const {
  const float length = spline != nullptr ? spline->length() : 0;
  const float from = std::clamp(clipFrom_.value_or(0), 0.0f, length);
  return {from, std::clamp(clipTo_.value_or(length), from, length)};
}

float SplineFollower::clipFrom() const { return ClipOn(path()).from; }

float SplineFollower::clipTo() const { return ClipOn(path()).to; }

void SplineFollower::SetDistance(float distance) {
  distance_ = std::clamp(distance, clipFrom(), clipTo());
  Place();
}

void SplineFollower::Restart() {
  SetFollow(false);
  SetDistance(direction == FollowDirection::Forward ? clipFrom() : clipTo());
}

void SplineFollower::FollowFor(float seconds) {
  const float left = direction == FollowDirection::Forward ? clipTo() - distance_ : distance_ - clipFrom();
  SetFollow(true);
  if (seconds > 0) {
    // From distance 2 to a clip end at 10 in 4 seconds gives a speed of 2. This overwrites
    // followSpeed, which keeps the value after the end is reached.
    followSpeed = left / seconds;
    return;
  }
  // The object is put at the end now but still follows, so the next Update finds it there and
  // makes the end callback.
  followSpeed = 0;
  SetDistance(direction == FollowDirection::Forward ? clipTo() : clipFrom());
}

void SplineFollower::Update() {
  const Spline* spline = path();
  if (spline == nullptr) return;
  const Clip clip = ClipOn(spline);
  const float step = followSpeed * Time::deltaTime;
  const bool forward = direction == FollowDirection::Forward;
  distance_ = forward ? std::min(distance_ + step, clip.to) : std::max(distance_ - step, clip.from);
  PlaceOn(*spline);
  const bool atEnd = forward ? distance_ >= clip.to : distance_ <= clip.from;
  if (!atEnd) return;
  // Stopped before the callback, so a callback that starts following again is not undone.
  SetFollow(false);
  const auto& reached = forward ? onEndReached : onBeginningReached;
  if (reached) reached();
}

void SplineFollower::Place() {
  if (const Spline* spline = path()) PlaceOn(*spline);
}

void SplineFollower::PlaceOn(const Spline& spline) {
  transform()->SetPosition(spline.PointAt(distance_));
  if (!applyRotation) return;
  const Vector3 heading = spline.DirectionAt(distance_);
  // A path of no length has a zero heading, and the object then keeps its rotation.
  if (heading.sqrMagnitude() > 0) facing_.Face(*transform(), heading);
}

void SplineFollower::Deserialize(const nlohmann::json& fields) {
  followSpeed = fields.value("followSpeed", followSpeed);
  SetFollow(fields.value("follow", follow_));
  applyRotation = fields.value("applyRotation", applyRotation);
}

RW_REGISTER_COMPONENT(SplineFollower);

}  // namespace engine
