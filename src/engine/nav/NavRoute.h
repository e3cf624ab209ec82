#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// A planned way to a destination as a list of corners, walked a distance at a time. A plan that
// fails (either end off the mesh, or no mesh) is logged once, until a plan succeeds again.
class NavRoute {
 public:
  // `owner` names the walker in the log; it outlives the route.
  explicit NavRoute(const char* owner) : owner_(owner) {}

  // Plans from `from` to `to` on `mesh` (which may be null); false when no route exists.
  bool Plan(const NavMesh* mesh, Vector3 from, Vector3 to, uint64_t meshSerial);
  void Clear();

  // The point `distance` further along the route from `position` (which the route started at).
  Vector3 Advance(Vector3 position, float distance) {
    while (distance > 0 && next_ < corners_.size()) {
      const Vector3 corner = nextCorner_;
      const float gap = Vector3::Distance(position, corner);
      if (gap <= distance) {
        position = corner;
        distance -= gap;
        ++next_;
        AimAtNext();
      } else {
        position += (corner - position) * (distance / gap);
        distance = 0;
      }
    }
    return position;
  }
  float RemainingDistance(Vector3 position) const;

  bool hasPath() const { return status_ != NavPathStatus::Invalid; }
  NavPathStatus status() const { return status_; }
  // Every corner reached.
  bool atEnd() const { return hasPath() && next_ >= corners_.size(); }
  Vector3 destination() const { return destination_; }
  uint64_t meshSerial() const { return meshSerial_; }
  const std::vector<Vector3>& corners() const { return corners_; }

 private:
  // The corner next_ points at, when there is one.
  void AimAtNext() {
    if (next_ < corners_.size()) nextCorner_ = corners_[next_];
  }

  // What a walk reads every frame comes first, the corner walked to among it, so that a step along
  // a leg reads nothing of the corner list but its size.
  std::vector<Vector3> corners_;
  std::size_t next_ = 0;
  Vector3 nextCorner_{};
  NavPathStatus status_ = NavPathStatus::Invalid;
  uint64_t meshSerial_ = 0;
  Vector3 destination_{};
  bool warned_ = false;
  const char* owner_;
};

}  // namespace engine
