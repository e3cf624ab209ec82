#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void SplineFollower::SetSpline(SplinePath* spline) {
  template_ = spline;
  own_.reset();
}

void SplineFollower::SetPath(Spline spline) {
  template_ = nullptr;
  own_.emplace(std::move(spline));
}

bool SplineFollower::hasPath() const { return own_.has_value() || template_.get() != nullptr; }

const Spline* SplineFollower::path() const {
  if (own_) return &*own_;
  if (SplinePath* spline = template_.get()) return &spline->spline();
  return nullptr;
}

void SplineFollower::SetClipRange(float from, float to) {
  clipFrom_ = std::min(from, to);
  clipTo_ = std::max(from, to);
  SetDistance(distance_);
}

float SplineFollower::clipFrom() const {
  const Spline* spline = path();
  const float length = spline != nullptr ? spline->length() : 0;
  return std::clamp(clipFrom_.value_or(0), 0.0f, length);
}

float SplineFollower::clipTo() const {
  const Spline* spline = path();
  const float length = spline != nullptr ? spline->length() : 0;
  return std::clamp(clipTo_.value_or(length), clipFrom(), length);
}

void SplineFollower::SetDistance(float distance) {
  distance_ = std::clamp(distance, clipFrom(), clipTo());
  Place();
}

void SplineFollower::Restart() {
  follow = false;
  SetDistance(direction == FollowDirection::Forward ? clipFrom() : clipTo());
}

void SplineFollower::FollowFor(float seconds) {
  const float left = direction == FollowDirection::Forward ? clipTo() - distance_ : distance_ - clipFrom();
  follow = true;
  if (seconds > 0) {
    followSpeed = left / seconds;
    return;
  }
  followSpeed = 0;
  SetDistance(direction == FollowDirection::Forward ? clipTo() : clipFrom());
}

void SplineFollower::Update() {
  if (!follow || path() == nullptr) return;
  const float step = followSpeed * Time::deltaTime;
  if (direction == FollowDirection::Forward) {
    distance_ = std::min(distance_ + step, clipTo());
  } else {
    distance_ = std::max(distance_ - step, clipFrom());
  }
  Place();
  const bool atEnd = direction == FollowDirection::Forward ? distance_ >= clipTo() : distance_ <= clipFrom();
  if (!atEnd) return;
  follow = false;
  const auto& reached = direction == FollowDirection::Forward ? onEndReached : onBeginningReached;
  if (reached) reached();
}

void SplineFollower::Place() {
  const Spline* spline = path();
  if (spline == nullptr) return;
  transform()->SetPosition(spline->PointAt(distance_));
  if (!applyRotation) return;
  const Vector3 heading = spline->DirectionAt(distance_);
  if (heading.sqrMagnitude() > 0) FaceAlong(heading);
}

void SplineFollower::FaceAlong(Vector3 heading) {
  Transform* self = transform();
  const Quaternion parentTurn =
      self->parent() != nullptr ? self->parent()->rotation() : Quaternion::identity();
  if (facing_ && facing_->heading == heading && facing_->parentTurn == parentTurn &&
      facing_->local == self->localRotation())
    return;
  self->SetRotation(Quaternion::LookRotation(heading));
  facing_ = Facing{heading, parentTurn, self->localRotation()};
}

void SplineFollower::Deserialize(const nlohmann::json& fields) {
  followSpeed = fields.value("followSpeed", followSpeed);
  follow = fields.value("follow", follow);
  applyRotation = fields.value("applyRotation", applyRotation);
}

RW_REGISTER_COMPONENT(SplineFollower);

}  // namespace engine
