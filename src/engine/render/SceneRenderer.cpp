#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/render/Affine3.h"
#include "engine/render/CameraView.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/TriangleBatch.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

namespace engine::render {
namespace {

// Room for the largest face (a cylinder cap) after the near plane adds a corner.
constexpr std::size_t kMaxCorners = 40;
using Corners = std::array<Vector3, kMaxCorners>;

// Half the diagonal of the unit cube: every unit mesh lies within it of the origin.
constexpr float kUnitRadius = 0.8661f;

// Cuts a polygon to the part at depth `near` or more (one step of Sutherland-Hodgman).
std::size_t ClipToNear(const Corners& in, std::size_t count, float near, Corners& out) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& a = in[i];
    const Vector3& b = in[(i + 1) % count];
    bool aIn = a.z >= near, bIn = b.z >= near;
    if (aIn && kept < kMaxCorners) out[kept++] = a;
    if (aIn != bIn && kept < kMaxCorners) out[kept++] = Vector3::LerpUnclamped(a, b, (near - a.z) / (b.z - a.z));
  }
  return kept;
}

// Newell's normal of a polygon, whichever way it winds.
Vector3 NormalOf(const Corners& corners, std::size_t count) {
  Vector3 n;
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& a = corners[i];
    const Vector3& b = corners[(i + 1) % count];
    n += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return n.normalized();
}

Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void SceneRenderer::Draw(TriangleBatch& batch, const Camera& camera, int width, int height) {
  points_.clear();
  polygons_.clear();
  items_.clear();
  CameraView view(camera, width, height);
  Vector3 light = view.worldToCamera().ApplyLinear(kLightDirection.normalized());

  for (const auto& object : Scene::Current().objects()) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    std::vector<Shape*> shapes = object->GetComponents<Shape>();
    if (shapes.empty()) continue;
    Affine3 toCamera = view.worldToCamera() * Affine3::LocalToWorld(*object->transform());
    float worldHeight = object->transform()->position().y;
    for (const Shape* shape : shapes) {
      std::optional<ShapeGeometry> geometry = ShapeGeometry::Of(*shape);
      if (!geometry || shape->color.a <= 0) continue;
      Collect(view, toCamera * Affine3::Scale(geometry->scale), *geometry, shape->color, worldHeight, light);
    }
  }

  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.flat != b.flat) return a.flat;
    if (a.flat && a.height != b.height) return a.height < b.height;
    return a.depth > b.depth;
  });
  for (const Item& item : items_) {
    for (uint32_t p = item.firstPolygon; p < item.firstPolygon + item.polygonCount; ++p) {
      const Polygon& polygon = polygons_[p];
      batch.Use(nullptr, polygon.colour.a < 255);
      batch.AddFan(std::span(points_).subspan(polygon.first, polygon.count), polygon.colour);
    }
  }
  batch.Flush();
}

void SceneRenderer::Collect(const CameraView& view, const Affine3& toCamera, const ShapeGeometry& geometry,
                            Color colour, float height, Vector3 light) {
  Vector3 centre = toCamera.t;
  if (!view.SphereVisible(centre, kUnitRadius * toCamera.MaxAxisLength())) return;
  const ShapeMesh& mesh = *geometry.mesh;
  corners_.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) corners_[i] = toCamera.Apply(mesh.vertices[i]);

  Item item{geometry.flat, height, centre.z, static_cast<uint32_t>(polygons_.size()), 0};
  Corners face, clipped;
  for (const ShapeMesh::Face& f : mesh.faces) {
    std::size_t count = f.count;
    Vector3 middle;
    bool crossesNear = false;
    for (std::size_t i = 0; i < count; ++i) {
      face[i] = corners_[mesh.indices[f.first + i]];
      middle += face[i];
      crossesNear = crossesNear || face[i].z < view.nearPlane();
    }
    middle = middle / static_cast<float>(count);
    Vector3 normal = NormalOf(face, count);
    // Outwards: a closed mesh is convex around its centre; a plane faces its object's up.
    Vector3 outwards = mesh.closed ? middle - centre : toCamera.ApplyLinear(Vector3::up());
    if (Vector3::Dot(normal, outwards) < 0) normal = -normal;
    Vector3 towardsViewer = view.orthographic() ? Vector3::back() : -face[0];
    if (Vector3::Dot(normal, towardsViewer) <= 0) {
      if (mesh.closed) continue;
      normal = -normal;  // the underside of a plane
    }

    const Corners* corners = &face;
    if (crossesNear) {
      count = ClipToNear(face, count, view.nearPlane(), clipped);
      if (count < 3) continue;
      corners = &clipped;
    }
    float shade = kAmbient + (1 - kAmbient) * std::max(0.0f, -Vector3::Dot(normal, light));
    SDL_Color rgba{Channel(colour.r * shade), Channel(colour.g * shade), Channel(colour.b * shade), Channel(colour.a)};
    Polygon polygon{static_cast<uint32_t>(points_.size()), static_cast<uint32_t>(count), rgba};
    for (std::size_t i = 0; i < count; ++i) {
      Vector2 pixel = view.ToPixels((*corners)[i]);
      points_.push_back({pixel.x, pixel.y});
    }
    polygons_.push_back(polygon);
    ++item.polygonCount;
  }
  if (item.polygonCount > 0) items_.push_back(item);
}

}  // namespace engine::render
