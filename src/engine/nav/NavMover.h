#pragma once

#include <string>

#include "engine/nav/NavRoute.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// What the two agents share: a route on the current mesh of their kind, walked every frame at a
// speed while not stopped, turning to face the way they go.
class NavMover : public Behaviour {
 public:
  NavArea area = NavArea::Land;
  bool isStopped = false;
  bool updateRotation = true;

  // The agent's position lies on the mesh of its kind.
  bool isOnNavMesh() const;
  // Moves to the mesh point nearest `position` (within the mesh's search extents) and forgets the
  // route; false and nothing moves when there is none.
  bool Warp(Vector3 position);
  // Forgets the destination and its route.
  void ResetPath();

  bool hasPath() const { return route_.hasPath(); }
  NavPathStatus pathStatus() const { return route_.status(); }
  // Along the route to its end; infinity without a route.
  float remainingDistance() const;
  // A complete route walked to within `within` of its end.
  bool Arrived(float within) const;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  explicit NavMover(std::string owner) : route_(std::move(owner)) {}
  const NavMesh* mesh() const;
  bool PlanTo(Vector3 destination);
  // Replans when the mesh changed under the route, then walks `speed` units per second.
  void Walk(float speed);

  NavRoute route_;
  bool hasDestination_ = false;
};

}  // namespace engine
