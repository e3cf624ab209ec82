/*
 * Owns one Detour mesh, the bytes it lives in and the query object that searches it. A path is
 * made in three stages: both ends are taken to their nearest polygons, a chain of polygons is
 * found between them, and that chain is pulled straight into corners. The const searches still use
 * the query's own working memory, so one NavMesh must not be searched from two threads at once.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Limits the chain of polygons and also the number of corners. A longer chain is cut short and,
// not ending in the target's polygon, counts as partial.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxNodes = 4096;

}  // namespace

// The bytes move into their final place before init, since Detour keeps pointers into them. On
// failure the unique_ptr frees whatever was already made.
std::unique_ptr<NavMesh> NavMesh::FromData(std::vector<unsigned char> data) {
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->data_ = std::move(data);
  nav->mesh_ = dtAllocNavMesh();
  nav->query_ = dtAllocNavMeshQuery();
  // The vector keeps the bytes for the mesh's whole life; Detour links its polygons inside them.
  if (!nav->mesh_ || !nav->query_ ||
      dtStatusFailed(nav->mesh_->init(nav->data_.data(), static_cast<int>(nav->data_.size()), 0)) ||
      dtStatusFailed(nav->query_->init(nav->mesh_, kMaxNodes))) {
    return nullptr;
  }
  return nav;
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  // Added without DT_TILE_FREE_DATA: Detour leaves the bytes of data_ to us.
  dtFreeNavMesh(mesh_);
}

std::optional<Vector3> NavMesh::NearestPoint(Vector3 point, Vector3 extents) const {
  const dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour also reports success when nothing lies in the box; only a zero ref tells.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, &filter, &ref, nearest)) || ref == 0) {
    return std::nullopt;
  }
  return Vector3{nearest[0], nearest[1], nearest[2]};
}

NavPathStatus NavMesh::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
  corners.clear();
  const dtQueryFilter filter;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // The status is not needed: a ref that stays 0 shows that the end is off the mesh.
  query_->findNearestPoly(&from.x, &kSearchExtents.x, &filter, &startRef, start);
  query_->findNearestPoly(&to.x, &kSearchExtents.x, &filter, &endRef, end);
  if (startRef == 0 || endRef == 0) return NavPathStatus::Invalid;

  std::array<dtPolyRef, kMaxPathPolygons> polys;
  int polyCount = 0;
  const dtStatus status =
      query_->findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount, kMaxPathPolygons);
  if (dtStatusFailed(status) || polyCount == 0) return NavPathStatus::Invalid;
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
  if (partial) {
    // End at the point of the last reached polygon nearest the destination.
    float reached[3];
    // The straight path must end inside the chain, so the target is replaced by a point on its
    // last polygon.
    query_->closestPointOnPoly(polys[polyCount - 1], end, reached, nullptr);
    std::copy(reached, reached + 3, end);
  }

  std::array<float, kMaxPathPolygons * 3> points;
  int pointCount = 0;
  query_->findStraightPath(start, end, polys.data(), polyCount, points.data(), nullptr, nullptr, &pointCount,
                           kMaxPathPolygons);
  corners.reserve(pointCount);
  for (int i = 0; i < pointCount; ++i)
    corners.push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
  if (corners.empty()) return NavPathStatus::Invalid;
  return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

int NavMesh::polygonCount() const {
  int count = 0;
  for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
    // Detour's public getTile by index is the const one, hence the cast. An unused tile slot has
    // no header.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

}  // namespace engine
