/*
 * Moves an object along its planned route, one step per Walk. A mover with nothing to walk turns
 * its updates off and waits in the shared sleepers_ list until a new plan, a stop or resume, a
 * cleared path or WakeAll wakes it. Each plan carries NavWorld's serial, by which Walk notices
 * that the meshes have changed and plans again.
 */
#include "engine/nav/NavMover.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A position counts as on the mesh when the mesh lies this close below or above it.
constexpr Vector3 kOnMeshExtents{0.05f, 0.5f, 0.05f};

}  // namespace

NavMover::~NavMover() {
  if (!updating()) std::erase(sleepers_, this);
}

const NavMesh* NavMover::mesh() const { return NavWorld::Mesh(area); }

void NavMover::SetStopped(bool stopped) {
  isStopped_ = stopped;
  Wake();
}

// The list entry and the updating flag change together. WakeAll depends on it: a listed mover that
// was already updating would return here and never leave the list.
void NavMover::Wake() {
  if (updating()) return;
  std::erase(sleepers_, this);
  SetUpdating(true);
}

void NavMover::Sleep() {
  sleepers_.push_back(this);
  SetUpdating(false);
}

void NavMover::WakeAll() {
  // Each wake leaves the list.
  while (!sleepers_.empty()) sleepers_.back()->Wake();
}

bool NavMover::isOnNavMesh() const {
  const NavMesh* current = mesh();
  return current && current->NearestPoint(transform()->position(), kOnMeshExtents).has_value();
}

// Searches with the mesh's wider default extents; on failure position and route stay as they were.
bool NavMover::Warp(Vector3 position) {
  const NavMesh* current = mesh();
  const auto point = current ? current->NearestPoint(position) : std::nullopt;
  if (!point) return false;
  transform()->SetPosition(*point);
  ResetPath();
  return true;
}

// Infinity without a path keeps Arrived false for any finite distance.
float NavMover::remainingDistance() const {
  return route_.hasPath() ? route_.RemainingDistance(transform()->position())
                          : std::numeric_limits<float>::infinity();
}

// The end of a partial path is not an arrival.
bool NavMover::Arrived(float within) const {
  return route_.status() == NavPathStatus::Complete && remainingDistance() <= within;
}

bool NavMover::PlanTo(Vector3 destination) {
  Wake();
  hasDestination_ = true;
  return route_.Plan(mesh(), transform()->position(), destination, NavWorld::serial());
}

void NavMover::ResetPath() {
  Wake();
  hasDestination_ = false;
  route_.Clear();
}

void NavMover::Walk(float speed) {
  // Comes before the sleep test, so a mover woken for new meshes gets its new route first.
  if (hasDestination_ && route_.meshSerial() != NavWorld::serial()) {
    PlanTo(route_.destination());
  }
  if (isStopped_ || !route_.hasPath() || route_.atEnd()) {
    Sleep();
    return;
  }
  Transform* t = transform();
  const Vector3 from = t->position();
  // At speed 3.5 and a frame of 0.02 seconds the step is 0.07 units.
  const Vector3 to = route_.Advance(from, speed * Time::deltaTime);
  t->SetPosition(to);
  // Height is left out so that a slope does not tilt the object.
  const Vector3 heading{to.x - from.x, 0, to.z - from.z};
  if (updateRotation && heading.sqrMagnitude() > 1e-8f) {
    // As LookAt(to + heading).
    const Vector3 direction = (to + heading) - t->position();
    if (direction.sqrMagnitude() > 1e-12f) facing_.Face(*t, direction);
  }
}

void NavMover::Deserialize(const nlohmann::json& fields) {
  if (auto it = fields.find("area"); it != fields.end()) {
    area = NavAreaFromJson(*it);
  }
}

}  // namespace engine
