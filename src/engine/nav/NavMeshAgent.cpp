/*
 * Gives NavMover a speed and a stopping distance; Update passes the current speed on, so a change
 * takes effect at the next step.
 */
#include "engine/nav/NavMeshAgent.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

bool NavMeshAgent::SetDestination(Vector3 target) { return PlanTo(target); }

void NavMeshAgent::Update() { Walk(speed); }

void NavMeshAgent::Deserialize(const nlohmann::json& fields) {
  NavMover::Deserialize(fields);
  // A missing field keeps its present value.
  speed = fields.value("speed", speed);
  stoppingDistance = fields.value("stoppingDistance", stoppingDistance);
}

RW_REGISTER_COMPONENT(NavMeshAgent);

}  // namespace engine
