#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// How a planned path reaches its destination.
enum class NavPathStatus { Complete, Partial, Invalid };

// A Detour navigation mesh with its query object: nearest points and shortest paths on it.
class NavMesh {
 public:
  // How far from the mesh a point may lie and still be taken to its nearest point on it.
  static constexpr Vector3 kSearchExtents{1.0f, 2.0f, 1.0f};

  // Takes ownership of a built mesh; nullptr when Detour refuses the data.
  static std::unique_ptr<NavMesh> FromData(std::vector<unsigned char> data);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest point of the mesh within `extents` of `point` (per axis), if any.
  std::optional<Vector3> NearestPoint(Vector3 point, Vector3 extents = kSearchExtents) const;
  // The corners of the shortest path from `from` to `to`, both ends included. Complete when it
  // reaches `to`; Partial when it ends at the reachable point nearest `to`; Invalid (no corners)
  // when either end is off the mesh.
  NavPathStatus FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

  int polygonCount() const;

 private:
  NavMesh() = default;
  std::vector<unsigned char> data_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
