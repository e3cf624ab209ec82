/*
 * Steers an agent to a destination that may be set anew every frame: the setter stores it and
 * wakes the agent, and the next update plans if needed and walks.
 */
#include "engine/nav/PathAgent.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void PathAgent::SetDestination(Vector3 target) {
  Wake();
  destination_ = target;
  destinationSet_ = true;
}

void PathAgent::Update() {
  // Measured from the route's own destination, so small moves add up: 0.03 keeps the route, a
  // further 0.03 replans.
  if (destinationSet_ &&
      (!hasDestination_ || Vector3::Distance(route_.destination(), destination_) > kReplanDistance)) {
    PlanTo(destination_);
  }
  Walk(maxSpeed);
}

void PathAgent::Deserialize(const nlohmann::json& fields) {
  NavMover::Deserialize(fields);
  maxSpeed = fields.value("maxSpeed", maxSpeed);
  endReachedDistance = fields.value("endReachedDistance", endReachedDistance);
}

RW_REGISTER_COMPONENT(PathAgent);

}  // namespace engine
