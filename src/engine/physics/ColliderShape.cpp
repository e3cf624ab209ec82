#include "engine/physics/ColliderShape.h"

#include <cmath>

namespace engine {
namespace {

// Half the length of the box's shadow on the axis, in units of the axis's length.
float ProjectedRadius(const ColliderShape& box, Vector3 axis) {
  return std::fabs(Vector3::Dot(box.halfEdges[0], axis)) + std::fabs(Vector3::Dot(box.halfEdges[1], axis)) +
         std::fabs(Vector3::Dot(box.halfEdges[2], axis));
}

// Separating axes: the face normals of each box and the crosses of their edges.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
  Vector3 axes[15];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    axes[count++] = Vector3::Cross(a.halfEdges[(i + 1) % 3], a.halfEdges[(i + 2) % 3]);
    axes[count++] = Vector3::Cross(b.halfEdges[(i + 1) % 3], b.halfEdges[(i + 2) % 3]);
  }
  for (const Vector3& edgeA : a.halfEdges) {
    for (const Vector3& edgeB : b.halfEdges) axes[count++] = Vector3::Cross(edgeA, edgeB);
  }
  Vector3 between = b.center - a.center;
  for (const Vector3& axis : axes) {
    if (axis.sqrMagnitude() < 1e-12f) continue;  // parallel edges, or a flat box
    if (std::fabs(Vector3::Dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis))
      return false;
  }
  return true;
}

// The point of the box nearest the sphere's centre, found in the box's own coordinates.
bool BoxSphereOverlap(const ColliderShape& box, const ColliderShape& sphere) {
  Vector3 offset = sphere.center - box.center;
  Vector3 nearest = box.center;
  for (const Vector3& edge : box.halfEdges) {
    float lengthSquared = edge.sqrMagnitude();
    if (lengthSquared < 1e-12f) continue;
    float t = Vector3::Dot(offset, edge) / lengthSquared;
    t = t < -1 ? -1 : (t > 1 ? 1 : t);
    nearest = nearest + edge * t;
  }
  return (sphere.center - nearest).sqrMagnitude() <= sphere.radius * sphere.radius;
}

}  // namespace

bool Overlaps(const ColliderShape& a, const ColliderShape& b) {
  using Kind = ColliderShape::Kind;
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
    float reach = a.radius + b.radius;
    return (b.center - a.center).sqrMagnitude() <= reach * reach;
  }
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxesOverlap(a, b);
  return a.kind == Kind::Box ? BoxSphereOverlap(a, b) : BoxSphereOverlap(b, a);
}

}  // namespace engine
