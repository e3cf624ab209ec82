#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "engine/render/Affine3.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/ShapeMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

namespace engine::render {
namespace {

// Room for the largest face (a cylinder cap) after each plane of the view adds a corner.
constexpr std::size_t kMaxCorners = 40;
using Corners = std::array<Vector3, kMaxCorners>;

// Half the diagonal of the unit cube: every unit mesh lies within it of the origin.
constexpr float kUnitRadius = 0.8661f;

// Cuts a polygon to the part inside the view, one plane after the other (Sutherland-Hodgman), so
// that no corner lies behind the camera or far off the target; 0 when nothing is left.
std::size_t ClipToView(const CameraView& view, Corners& polygon, std::size_t count) {
  Corners kept;
  std::array<float, kMaxCorners> distance;
  for (int plane = 0; plane < CameraView::kPlanes && count >= 3; ++plane) {
    bool anyOut = false, anyIn = false;
    for (std::size_t i = 0; i < count; ++i) {
      distance[i] = view.PlaneDistance(polygon[i], plane);
      anyOut = anyOut || distance[i] < 0;
      anyIn = anyIn || distance[i] >= 0;
    }
    if (!anyOut) continue;
    if (!anyIn) return 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < count && next + 1 < kMaxCorners; ++i) {
      std::size_t j = (i + 1) % count;
      if (distance[i] >= 0) kept[next++] = polygon[i];
      if ((distance[i] >= 0) != (distance[j] >= 0)) {
        kept[next++] =
            Vector3::LerpUnclamped(polygon[i], polygon[j], distance[i] / (distance[i] - distance[j]));
      }
    }
    std::copy_n(kept.begin(), next, polygon.begin());
    count = next;
  }
  return count;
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

void SceneRenderer::Draw(DrawBatch& batch, const Camera& camera, int width, int height) {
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
      const float outline = shape->sharedMaterial ? shape->sharedMaterial->GetFloat("_Outline") : 0.0f;
      Collect(view, toCamera * Affine3::Scale(geometry->scale), *geometry, shape->color, worldHeight, light,
              outline);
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
      batch.AddFan(std::span(points_).subspan(polygon.first, polygon.count), polygon.colour, true);
    }
  }
  batch.Flush();
}

void SceneRenderer::Collect(const CameraView& view, const Affine3& toCamera, const ShapeGeometry& geometry,
                            Color colour, float height, Vector3 light, float outline) {
  Vector3 centre = toCamera.t;
  const float reach = kUnitRadius * toCamera.MaxAxisLength() * (1 + std::max(outline, 0.0f));
  if (!view.SphereVisible(centre, reach)) return;
  Item item{geometry.flat, height, centre.z, static_cast<uint32_t>(polygons_.size()), 0};
  // The rim: the solid grown by the outline's fraction, in the dark, under the solid itself.
  if (outline > 0 && geometry.mesh->closed) {
    const Color rim{colour.r * kOutlineShade, colour.g * kOutlineShade, colour.b * kOutlineShade, colour.a};
    AddFaces(view, toCamera * Affine3::Scale(Vector3::one() * (1 + outline)), *geometry.mesh, rim,
             std::nullopt, item);
  }
  AddFaces(view, toCamera, *geometry.mesh, colour, light, item);
  // Ordered by its farthest corner: what stands on a wide slab (a house on the ground) is drawn
  // after the slab, whose centre may lie nearer than the house.
  for (const Vector3& corner : corners_) item.depth = std::max(item.depth, corner.z);
  if (item.polygonCount > 0) items_.push_back(item);
}

void SceneRenderer::AddFaces(const CameraView& view, const Affine3& toCamera, const ShapeMesh& mesh,
                             Color colour, std::optional<Vector3> light, Item& item) {
  const Vector3 centre = toCamera.t;
  corners_.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) corners_[i] = toCamera.Apply(mesh.vertices[i]);
  Corners face;
  for (const ShapeMesh::Face& f : mesh.faces) {
    std::size_t count = f.count;
    Vector3 middle;
    for (std::size_t i = 0; i < count; ++i) {
      face[i] = corners_[mesh.indices[f.first + i]];
      middle += face[i];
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

    count = ClipToView(view, face, count);
    if (count < 3) continue;
    float shade = light ? kAmbient + (1 - kAmbient) * std::max(0.0f, -Vector3::Dot(normal, *light)) : 1.0f;
    SDL_Color rgba{Channel(colour.r * shade), Channel(colour.g * shade), Channel(colour.b * shade),
                   Channel(colour.a)};
    Polygon polygon{static_cast<uint32_t>(points_.size()), static_cast<uint32_t>(count), rgba};
    for (std::size_t i = 0; i < count; ++i) {
      Vector2 pixel = view.ToPixels(face[i]);
      points_.push_back({pixel.x, pixel.y});
    }
    polygons_.push_back(polygon);
    ++item.polygonCount;
  }
}

}  // namespace engine::render
