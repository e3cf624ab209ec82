#pragma once

#include "engine/nav/NavMover.h"

namespace engine {

// An agent on the navigation mesh of its kind ("area" in templates: land walkers, water boats):
// it plans to a destination at once and follows the path frame by frame at its speed.
class NavMeshAgent : public NavMover {
 public:
  float speed = 3.5f;
  float stoppingDistance = 0;

  NavMeshAgent() : NavMover("NavMeshAgent") {}

  // Plans a path to `target` (taken to the nearest mesh point); false, and the agent stays where
  // it is, when the agent or the target is off the mesh.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return route_.destination(); }
  // The path is walked to within the stopping distance.
  bool hasArrived() const { return Arrived(stoppingDistance); }

  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
