/*
 * Builds the unit meshes for box, cylinder, sphere and plane, and matches a shape component to one
 * of them with the scale that gives it its size. Each mesh is made on first use and then shared,
 * so a ShapeGeometry can hold a plain pointer to it. Winding is not uniform between faces;
 * SceneRenderer turns each normal outwards itself.
 */
#include "engine/render/ShapeMesh.h"

#include <cmath>
#include <initializer_list>

#include "engine/scene/Shape.h"

namespace engine::render {
namespace {

// Also the corner count of a cap, which SceneRenderer copies into an array of kMaxCorners, so
// raising it means checking that limit too.
constexpr int kCylinderSides = 16;
constexpr int kSphereSlices = 12;
constexpr int kSphereStacks = 8;

// Corners must follow the outline of a convex face. The face is recorded before its indices are
// appended, since `first` is the size of the list at that moment.
void AddFace(ShapeMesh& mesh, std::initializer_list<int> corners) {
  mesh.faces.push_back({static_cast<uint16_t>(mesh.indices.size()), static_cast<uint16_t>(corners.size())});
  for (int corner : corners) mesh.indices.push_back(static_cast<uint16_t>(corner));
}

ShapeMesh MakeBox() {
  ShapeMesh mesh;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the number choose the side in x, y and z: corner 5 is (0.5, -0.5, 0.5).
    mesh.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  }
  AddFace(mesh, {0, 2, 6, 4});  // -x
  AddFace(mesh, {1, 5, 7, 3});  // +x
  AddFace(mesh, {0, 4, 5, 1});  // -y
  AddFace(mesh, {2, 3, 7, 6});  // +y
  AddFace(mesh, {0, 1, 3, 2});  // -z
  AddFace(mesh, {4, 6, 7, 5});  // +z
  return mesh;
}

ShapeMesh MakeCylinder() {
  ShapeMesh mesh;
  for (int i = 0; i < kCylinderSides; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / kCylinderSides;
    float x = 0.5f * std::cos(angle), z = 0.5f * std::sin(angle);
    // Each side adds a pair, so 2 * i is a bottom vertex and 2 * i + 1 the top one above it.
    mesh.vertices.push_back({x, -0.5f, z});
    mesh.vertices.push_back({x, 0.5f, z});
  }
  for (int i = 0; i < kCylinderSides; ++i) {
    // The last side closes the ring: 15 joins vertices 30, 0, 1 and 31.
    int next = (i + 1) % kCylinderSides;
    AddFace(mesh, {2 * i, 2 * next, 2 * next + 1, 2 * i + 1});
  }
  for (int top = 0; top < 2; ++top) {
    mesh.faces.push_back({static_cast<uint16_t>(mesh.indices.size()), kCylinderSides});
    for (int i = 0; i < kCylinderSides; ++i) mesh.indices.push_back(static_cast<uint16_t>(2 * i + top));
  }
  return mesh;
}

ShapeMesh MakeSphere() {
  ShapeMesh mesh;
  // Rings from just below the top to just above the bottom, then the two poles.
  for (int stack = 1; stack < kSphereStacks; ++stack) {
    float polar = kPi * static_cast<float>(stack) / kSphereStacks;
    for (int slice = 0; slice < kSphereSlices; ++slice) {
      float azimuth = 2 * kPi * static_cast<float>(slice) / kSphereSlices;
      mesh.vertices.push_back({0.5f * std::sin(polar) * std::cos(azimuth), 0.5f * std::cos(polar),
                               0.5f * std::sin(polar) * std::sin(azimuth)});
    }
  }
  int top = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({0, 0.5f, 0});
  int bottom = top + 1;
  mesh.vertices.push_back({0, -0.5f, 0});
  // Wraps the slice, so the last one joins the first: at(0, 12) is vertex 0.
  auto at = [](int ring, int slice) { return ring * kSphereSlices + slice % kSphereSlices; };
  for (int slice = 0; slice < kSphereSlices; ++slice) {
    AddFace(mesh, {top, at(0, slice + 1), at(0, slice)});
    // Seven rings leave six bands of quads between them; the triangles at the poles close the
    // ends.
    for (int ring = 0; ring + 1 < kSphereStacks - 1; ++ring) {
      AddFace(mesh, {at(ring, slice), at(ring, slice + 1), at(ring + 1, slice + 1), at(ring + 1, slice)});
    }
    AddFace(mesh, {bottom, at(kSphereStacks - 2, slice), at(kSphereStacks - 2, slice + 1)});
  }
  return mesh;
}

ShapeMesh MakePlane() {
  ShapeMesh mesh;
  mesh.vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  AddFace(mesh, {0, 1, 2, 3});
  // The centre of the plane is also the middle of its face, so it gives no outward direction; the
  // renderer uses the object's up instead and keeps both sides.
  mesh.closed = false;
  return mesh;
}

}  // namespace

const ShapeMesh& ShapeMesh::Box() {
  static const ShapeMesh mesh = MakeBox();
  return mesh;
}

const ShapeMesh& ShapeMesh::Cylinder() {
  static const ShapeMesh mesh = MakeCylinder();
  return mesh;
}

const ShapeMesh& ShapeMesh::Sphere() {
  static const ShapeMesh mesh = MakeSphere();
  return mesh;
}

const ShapeMesh& ShapeMesh::Plane() {
  static const ShapeMesh mesh = MakePlane();
  return mesh;
}

std::optional<ShapeGeometry> ShapeGeometry::Of(const Shape& shape) {
  if (auto* box = dynamic_cast<const BoxShape*>(&shape))
    return ShapeGeometry{&ShapeMesh::Box(), box->size, false};
  if (auto* cylinder = dynamic_cast<const CylinderShape*>(&shape)) {
    // The unit mesh has a radius of 0.5, so a radius of 3 needs a scale of 6.
    float diameter = 2 * cylinder->radius;
    return ShapeGeometry{&ShapeMesh::Cylinder(), {diameter, cylinder->height, diameter}, false};
  }
  if (auto* sphere = dynamic_cast<const SphereShape*>(&shape)) {
    float diameter = 2 * sphere->radius;
    return ShapeGeometry{&ShapeMesh::Sphere(), {diameter, diameter, diameter}, false};
  }
  if (auto* plane = dynamic_cast<const PlaneShape*>(&shape)) {
    // The size's y stretches the mesh along z. The y scale stays 1 because the renderer transforms
    // the up vector by it, and 0 would erase that direction.
    return ShapeGeometry{&ShapeMesh::Plane(), {plane->size.x, 1, plane->size.y}, true};
  }
  // A shape of another kind has no mesh, and SceneRenderer skips it.
  return std::nullopt;
}

}  // namespace engine::render
