#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class PathTweener;
using PathTweenPtr = std::shared_ptr<PathTweener>;

// A tween that moves a transform (world or local position) along a path from where it stands
// when the tween starts through the given waypoints.
class PathTweener : public Tween {
 public:
  PathTweener(Transform* transform, bool local, std::vector<Vector3> waypoints, PathType type, int resolution,
              float duration);

  // Faces along the path: toward the point `lookAhead` (a fraction of the path) further on.
  PathTweenPtr SetLookAhead(float lookAhead);
  // Called with the index of each waypoint as the transform reaches it.
  PathTweenPtr OnWaypointChange(std::function<void(int)> callback);

 protected:
  void Startup() override;
  void Apply(float eased, int loop) override;
  void ReleaseResources() override;

 private:
  PathTweenPtr Self();
  void Face(Transform& transform, float fraction);
  void ReportWaypoints(float fraction);

  Ref<Transform> transform_;
  bool local_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  int resolution_;
  float lookAhead_ = 0;
  std::function<void(int)> onWaypoint_;
  std::optional<TweenPath> path_;
  Vector3 loopShift_;  // how far one incremental loop moves the path
  int reached_ = 0;    // waypoints reached in the current pass
};

}  // namespace engine
