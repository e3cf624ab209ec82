/*
 * Builds a path from the transform's place at the start through the waypoints, then on each step
 * sets the position, optionally the facing, and reports waypoints passed. Startup must have built
 * path_ before Apply does anything, and both do nothing once the transform is gone. The count in
 * reached_ carries over from step to step, so a waypoint is reported once per pass.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <utility>

namespace engine {

PathTweener::PathTweener(Transform* transform, bool local, std::vector<Vector3> waypoints, PathType type,
                         int resolution, float duration)
    : Tween(duration, Ease::OutQuad),
      transform_(transform),
      local_(local),
      waypoints_(std::move(waypoints)),
      type_(type),
      resolution_(resolution) {
  BindTarget(transform);
}

// The setters return this for chaining, so the tweener must already be owned by a shared_ptr when
// they are called.
PathTweenPtr PathTweener::Self() { return std::static_pointer_cast<PathTweener>(shared_from_this()); }

PathTweenPtr PathTweener::SetLookAhead(float lookAhead) {
  lookAhead_ = std::clamp(lookAhead, 0.0f, 1.0f);
  return Self();
}

PathTweenPtr PathTweener::OnWaypointChange(std::function<void(int)> callback) {
  onWaypoint_ = std::move(callback);
  return Self();
}

void PathTweener::Startup() {
  Transform* transform = transform_.get();
  if (!transform) return;
  std::vector<Vector3> points;
  points.reserve(waypoints_.size() + 1);
  // Read now and not in the constructor, so movement before the start is respected. It is path
  // point 0, which makes waypoint i path point i + 1.
  points.push_back(local_ ? transform->localPosition() : transform->position());
  points.insert(points.end(), waypoints_.begin(), waypoints_.end());
  // A path from (0,0,0) to (3,0,0) shifts incremental loop 2 by (6,0,0), so each loop goes on from
  // where the last ended.
  loopShift_ = points.back() - points.front();
  path_.emplace(std::move(points), type_, resolution_);
}

void PathTweener::Apply(float eased, int loop) {
  Transform* transform = transform_.get();
  if (!transform || !path_) return;
  // Back and Elastic curves leave 0 to 1; on a path the object waits at the end instead of
  // overshooting.
  float fraction = std::clamp(eased, 0.0f, 1.0f);
  float loops = loopType() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  Vector3 position = path_->PointAt(fraction) + loopShift_ * loops;
  if (local_) {
    transform->SetLocalPosition(position);
  } else {
    transform->SetPosition(position);
  }
  if (lookAhead_ > 0) Face(*transform, fraction);
  ReportWaypoints(fraction);
}

void PathTweener::Face(Transform& transform, float fraction) {
  // Near the end the look-ahead point would run off the path, so the last stretch of that length
  // is used: with lookAhead_ 0.2 and fraction 0.9, from 0.8 to 1. The loop shift is left out, as
  // it would cancel in the difference.
  Vector3 direction = fraction + lookAhead_ <= 1.0f
                          ? path_->PointAt(fraction + lookAhead_) - path_->PointAt(fraction)
                          : path_->PointAt(1.0f) - path_->PointAt(1.0f - lookAhead_);
  if (direction.sqrMagnitude() < 1e-12f) return;
  Quaternion facing = Quaternion::LookRotation(direction);
  if (local_) {
    transform.SetLocalRotation(facing);
  } else {
    transform.SetRotation(facing);
  }
}

void PathTweener::ReportWaypoints(float fraction) {
  // The path passes its points in order, so those reached are the leading ones.
  const int count = static_cast<int>(waypoints_.size());
  const auto passed = [this, fraction](int index) {
    // The small margin keeps rounding from withholding a waypoint that has just been reached.
    return path_->FractionOf(index + 1) <= fraction + 1e-6f;
  };
  // The first point not passed: mostly the one of the last step, else found by halving the range
  // it lies in.
  const auto first = [count, &passed](int index) {
    return (index == count || !passed(index)) && (index == 0 || passed(index - 1));
  };
  int reached = reached_;
  if (!first(reached)) {
    reached = 0;
    // With 5 waypoints and 3 passed, the middles tried are 2, 4 and 3, and the search ends at 3.
    for (int end = count; reached < end;) {
      const int middle = reached + (end - reached) / 2;
      if (passed(middle)) {
        reached = middle + 1;
      } else {
        end = middle;
      }
    }
  }
  if (reached < reached_ || !firing()) {
    reached_ = reached;  // played backwards or rewound: those waypoints count again next time
    return;
  }
  // A step that jumps several waypoints reports each in order. The count moves on before the
  // callback runs, so it is already up to date there.
  while (reached_ < reached) {
    int index = reached_++;
    if (onWaypoint_) Invoke([this, index] { onWaypoint_(index); }, "OnWaypointChange");
    // The callback may have ended the tween, and then the remaining waypoints go unreported.
    if (!Live()) return;
  }
}

void PathTweener::ReleaseResources() { onWaypoint_ = nullptr; }

}  // namespace engine
