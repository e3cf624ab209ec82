/*
 * Turns marked triangles into the bytes of a Detour mesh for one kind of ground. The triangles of
 * both kinds are voxelised into a height field, spans where an agent cannot stand are filtered
 * out, and only then is the field narrowed to the wanted kind. What remains is shrunk by the
 * agent's radius, split into regions, outlined and cut into polygons, which Detour packs into one
 * block. An empty result stands both for ground with nothing walkable and for a step that failed.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Recast keeps the larger area id where two surfaces meet in one column, so land gets the larger.
constexpr unsigned char kWaterId = 1;
constexpr unsigned char kLandId = 2;

unsigned char AreaId(NavArea area) { return area == NavArea::Land ? kLandId : kWaterId; }

// Owns the Recast objects of one build, so each early return frees them all. The false switches
// off the context's logging and timers.
struct Work {
  rcContext context{false};
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();

  ~Work() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Area ids per triangle: its surface's id when it faces up within the slope limit, else null.
std::vector<unsigned char> TriangleAreas(const NavGeometry& geometry, float maxSlope) {
  // The y of a unit normal is the cosine of its slope: at 45 degrees the limit is about 0.707, and
  // a flat top has 1.
  const float minUp = std::cos(maxSlope * std::numbers::pi_v<float> / 180.0f);
  std::vector<unsigned char> ids(geometry.areas.size(), RC_NULL_AREA);
  for (int i = 0; i < geometry.triangleCount(); ++i) {
    const float* a = &geometry.vertices[geometry.triangles[i * 3] * 3];
    const float* b = &geometry.vertices[geometry.triangles[i * 3 + 1] * 3];
    const float* c = &geometry.vertices[geometry.triangles[i * 3 + 2] * 3];
    // Points up for a triangle wound counter-clockwise seen from above, so undersides and walls
    // fail the test. They keep the null area but are still voxelised, and so still stand in an
    // agent's way.
    const Vector3 normal =
        Vector3::Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]})
            .normalized();
    if (normal.y >= minUp) ids[i] = AreaId(geometry.areas[i]);
  }
  return ids;
}

}  // namespace

std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, NavArea area,
                                            const NavBuildSettings& settings) {
  // The bounds below start from the first vertex, so there must be one.
  if (geometry.empty()) return {};
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  const int triangleCount = geometry.triangleCount();

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentMaxSlope;
  // Recast wants these in cells. Height and radius round up and climb rounds down, so the mesh
  // never allows more than the agent can do. With the defaults, a height of 1.0 / 0.05 is 20
  // cells, a climb of 0.3 / 0.05 is 6, and a radius of 0.2 / 0.15 = 1.33 becomes 2 cells, or 0.3
  // units.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // 12 world units in cells, about 80 at the default cell size.
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  // Both areas count cells: at the default size 64 cells cover 64 * 0.15 * 0.15 = 1.44 square
  // units, and a separate patch smaller than that is dropped.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  // Detour takes no polygon with more corners than this.
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Unlike the sizes above, these two are in world units: by default a sample every 0.9 and a
  // height error of up to 0.05.
  config.detailSampleDist = config.cs * 6;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
  // Room above the highest surface for the agents' height.
  config.bmax[1] += settings.agentHeight;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  Work work;
  rcContext* ctx = &work.context;
  if (!rcCreateHeightfield(ctx, *work.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                           config.ch)) {
    Log::Error("NavMesh: the height field could not be made");
    return {};
  }
  const std::vector<unsigned char> ids = TriangleAreas(geometry, settings.agentMaxSlope);
  if (!rcRasterizeTriangles(ctx, geometry.vertices.data(), vertexCount, geometry.triangles.data(), ids.data(),
                            triangleCount, *work.solid, config.walkableClimb)) {
    Log::Error("NavMesh: the surfaces could not be voxelised");
    return {};
  }
  // The order counts: the first filter can make low obstacles walkable again, and the next two
  // then remove those at ledges or under low ceilings.
  rcFilterLowHangingWalkableObstacles(ctx, config.walkableClimb, *work.solid);
  rcFilterLedgeSpans(ctx, config.walkableHeight, config.walkableClimb, *work.solid);
  rcFilterWalkableLowHeightSpans(ctx, config.walkableHeight, *work.solid);
  if (!rcBuildCompactHeightfield(ctx, config.walkableHeight, config.walkableClimb, *work.solid,
                                 *work.compact)) {
    return {};
  }
  // Only the wanted kind is walkable; the other stays as a border the agents keep their radius from.
  const unsigned char wanted = AreaId(area);
  bool any = false;
  // Comes after voxelising, where overlaps were settled between the kinds, and before the erosion,
  // which must see the other kind as a border.
  for (int i = 0; i < work.compact->spanCount; ++i) {
    unsigned char& id = work.compact->areas[i];
    id = id == wanted ? RC_WALKABLE_AREA : RC_NULL_AREA;
    any = any || id != RC_NULL_AREA;
  }
  // Ground without this kind is an ordinary case, so nothing is logged.
  if (!any) return {};
  // Monotone regions: no distance field to build, which is most of the cost on open ground.
  if (!rcErodeWalkableArea(ctx, config.walkableRadius, *work.compact) ||
      !rcBuildRegionsMonotone(ctx, *work.compact, 0, config.minRegionArea, config.mergeRegionArea) ||
      !rcBuildContours(ctx, *work.compact, config.maxSimplificationError, config.maxEdgeLen,
                       *work.contours) ||
      !rcBuildPolyMesh(ctx, *work.contours, config.maxVertsPerPoly, *work.polys) ||
      !rcBuildPolyMeshDetail(ctx, *work.polys, *work.compact, config.detailSampleDist,
                             config.detailSampleMaxError, *work.detail)) {
    Log::Error("NavMesh: the polygons could not be built");
    return {};
  }
  // Erosion and the least region size can remove everything even though some cells were walkable,
  // as on a strip narrower than the agent.
  if (work.polys->npolys == 0) return {};
  // Every polygon can be walked; Detour's default filter passes flag 1.
  for (int i = 0; i < work.polys->npolys; ++i) work.polys->flags[i] = 1;

  // The params only point into work, which must live until Detour has packed the data. Polygon
  // vertices are in cells, which bmin, cs and ch turn into world positions; the agent's sizes go
  // in as world units, not as the cell counts of config.
  dtNavMeshCreateParams params{};
  params.verts = work.polys->verts;
  params.vertCount = work.polys->nverts;
  params.polys = work.polys->polys;
  params.polyAreas = work.polys->areas;
  params.polyFlags = work.polys->flags;
  params.polyCount = work.polys->npolys;
  params.nvp = work.polys->nvp;
  params.detailMeshes = work.detail->meshes;
  params.detailVerts = work.detail->verts;
  params.detailVertsCount = work.detail->nverts;
  params.detailTris = work.detail->tris;
  params.detailTriCount = work.detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, work.polys->bmin);
  rcVcopy(params.bmax, work.polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The tree lets a search for the nearest polygon skip distant ones instead of testing each.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Error("NavMesh: Detour refused the polygons");
    return {};
  }
  // Detour allocated the block, so it goes back through dtFree; the copy lets the caller keep or
  // store plain bytes.
  std::vector<unsigned char> bytes(data, data + size);
  dtFree(data);
  return bytes;
}

std::unique_ptr<NavMesh> BuildNavMesh(const NavGeometry& geometry, NavArea area,
                                      const NavBuildSettings& settings) {
  std::vector<unsigned char> data = BuildNavMeshData(geometry, area, settings);
  return data.empty() ? nullptr : NavMesh::FromData(std::move(data));
}

}  // namespace engine
