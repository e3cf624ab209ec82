#pragma once

#include "engine/nav/NavMover.h"

namespace engine {

// The path-finding agent on the graph of the scanned land: it follows `destination` (which its
// owner may set every frame to chase a moving target) at `maxSpeed`, planning again only when the
// destination moves or the graph is rescanned.
class PathAgent : public NavMover {
 public:
  static constexpr float kReplanDistance = 0.05f;

  float maxSpeed = 1.0f;
  float endReachedDistance = 0.05f;

  PathAgent() : NavMover("PathAgent") {}

  Vector3 destination() const { return destination_; }
  void SetDestination(Vector3 target);
  bool reachedEndOfPath() const { return Arrived(endReachedDistance); }

  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  Vector3 destination_{};
  bool destinationSet_ = false;
};

}  // namespace engine
