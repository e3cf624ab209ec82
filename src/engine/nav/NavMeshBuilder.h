#pragma once

#include <memory>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// The size of the agents a mesh is built for and the grid it is voxelised on, in world units.
struct NavBuildSettings {
  float cellSize = 0.15f;
  float cellHeight = 0.05f;
  float agentHeight = 1.0f;
  float agentRadius = 0.2f;
  float agentMaxClimb = 0.3f;
  float agentMaxSlope = 45.0f;
};

// Builds with Recast the Detour data of the mesh of the surfaces of one kind. Every marked surface is
// voxelised, so ground of the other kind covers and borders it (a bank over the lake, a walkway over the
// river): where the two meet, land wins. Empty when no surface of that kind is walkable.
std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, NavArea area,
                                            const NavBuildSettings& settings = {});
// The mesh of that data; null when it is empty.
std::unique_ptr<NavMesh> BuildNavMesh(const NavGeometry& geometry, NavArea area,
                                      const NavBuildSettings& settings = {});

}  // namespace engine
