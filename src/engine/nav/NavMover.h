#pragma once

#include <vector>

#include "engine/nav/NavRoute.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/KeptFacing.h"

namespace engine {

// What the two agents share: a route on the current mesh of their kind, walked every frame at a
// speed while not stopped, turning to face the way they go. An agent with nothing to walk (stopped,
// without a route or at its end) sleeps out of the frame's turns until a call that can set it going
// again (a resume, a plan, a reset, a warp) or a rescan of the meshes wakes it, in its own place.
class NavMover : public Behaviour {
 public:
  NavArea area = NavArea::Land;
  bool updateRotation = true;

  bool isStopped() const { return isStopped_; }
  void SetStopped(bool stopped);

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

  // Every sleeping agent takes its turns again: the meshes changed, and those with a destination
  // plan again.
  static void WakeAll();

 protected:
  explicit NavMover(const char* owner) : route_(owner) {}
  ~NavMover() override;
  const NavMesh* mesh() const;
  bool PlanTo(Vector3 destination);
  // Replans when the mesh changed under the route, then walks `speed` units per second; an agent
  // with nothing to walk goes to sleep instead.
  void Walk(float speed);
  // Back in the frame's turns, in its own place.
  void Wake();

  // What a walk reads every frame lies together: the two flags in the room behind the fields
  // above, then the route and the way faced.
  bool hasDestination_ = false;

 private:
  bool isStopped_ = false;

 protected:
  NavRoute route_;

 private:
  // Out of the frame's turns: until something wakes it, every frame would leave it as it is.
  void Sleep();

  // Along a straight leg the way faced keeps its bits from frame to frame.
  KeptFacing facing_;
  // The agents out of the frame's turns.
  inline static std::vector<NavMover*> sleepers_;
};

}  // namespace engine
