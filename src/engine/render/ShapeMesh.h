#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Shape;
}

namespace engine::render {

// The flat faces of a unit solid, each a convex polygon of indices into the vertices. The solids
// are centred on the origin and fit in the unit cube, except the plane, which is the unit square
// of the XZ plane.
struct ShapeMesh {
  struct Face {
    uint16_t first;  // into `indices`
    uint16_t count;
  };
  std::vector<Vector3> vertices;
  std::vector<uint16_t> indices;
  std::vector<Face> faces;
  bool closed = true;  // a solid seen from outside only; the plane is seen from both sides

  static const ShapeMesh& Box();
  static const ShapeMesh& Cylinder();
  static const ShapeMesh& Sphere();
  static const ShapeMesh& Plane();
};

// A shape component as a unit mesh stretched by `scale` in the object's local space.
struct ShapeGeometry {
  const ShapeMesh* mesh;
  Vector3 scale;
  bool flat;  // a plane: drawn under the solids

  static std::optional<ShapeGeometry> Of(const Shape& shape);
};

}  // namespace engine::render
