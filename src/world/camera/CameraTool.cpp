/*
 * Turns screen positions and world points into view rays and hits, and answers containment and
 * nearest-point questions about areas of the plane. The first half asks the camera, the UI event
 * system or physics; the rest is arithmetic on the arguments. The area routines build on one
 * another: the quad test checks whether its corners are flat, then uses either segment distances
 * or two triangles, while the outline search measures each edge in turn. Nothing is stored between
 * calls, so they can come in any order.
 */
#include "world/camera/CameraTool.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

namespace Quenvar::QVCamera {

using engine::Vector2;
using engine::Vector3;

namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Vector3 CameraTool::GetCameraDir(const engine::Camera& camera, Vector2 ScenePos) {
  if (camera.orthographic) return camera.transform()->forward();
  Vector3 onNearPlane = camera.ScreenToWorldPoint({ScenePos.x, ScenePos.y, camera.nearClipPlane});
  return onNearPlane - camera.transform()->position();
}

std::optional<Vector3> CameraTool::TruncatedLines(Vector3 OriPos, Vector3 direction, float GoalY) {
  // Guards the division below. From height 10 along (0, -2, 1) to GoalY 0 the factor is -10 / -2 =
  // 5, which moves z by 5. The factor may be negative, so the point can lie behind OriPos.
  if (std::fabs(direction.y) < std::numeric_limits<float>::min()) return std::nullopt;
  Vector3 point = OriPos + direction * ((GoalY - OriPos.y) / direction.y);
  if (!IsFinite(point)) return std::nullopt;
  return point;
}

bool CameraTool::ScenePosOnUI(Vector2 ScenePos) {
  const engine::EventSystem* events = engine::EventSystem::current();
  return events != nullptr && !events->RaycastAll(ScenePos).empty();
}

bool CameraTool::IsInCameraView(Vector3 worldPosition, const engine::Camera& camera) {
  Vector3 viewport = camera.WorldToViewportPoint(worldPosition);
  // The depth test is needed because a point behind the camera can still project into the 0 to 1
  // square.
  return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1 && viewport.z > 0;
}

engine::GameObject* CameraTool::RayCLick(const engine::Camera& camera, Vector3 GloblePos) {
  const engine::Transform* trans = camera.transform();
  engine::Ray ray;
  if (camera.orthographic) {
    // Orthographic view rays are parallel, so the start is found by sliding the point along the
    // view axis to the camera's height. A level view never reaches that height and gives no hit.
    std::optional<Vector3> origin = TruncatedLines(GloblePos, trans->forward(), trans->position().y);
    if (!origin) return nullptr;
    ray = {*origin, trans->forward().normalized()};
  } else {
    ray = {trans->position(), (GloblePos - trans->position()).normalized()};
  }
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity())) return nullptr;
  engine::GameObject* object = hit.collider->gameObject();
  engine::Log::Info("击中物体: " + object->name());
  return object;
}

// Uses barycentric weights, which sum to 1; points on an edge count as inside. For (0,0), (4,0),
// (0,4) and the point (1,1), det is 16 and the weights are 0.5, 0.25 and 0.25. A near-zero det
// means a degenerate triangle, which contains nothing.
bool CameraTool::IsPointInsideTriangle(Vector2 point, Vector2 p1, Vector2 p2, Vector2 p3) {
  float det = (p2.y - p3.y) * (p1.x - p3.x) + (p3.x - p2.x) * (p1.y - p3.y);
  if (std::fabs(det) < 1e-4f) return false;
  float a = ((p2.y - p3.y) * (point.x - p3.x) + (p3.x - p2.x) * (point.y - p3.y)) / det;
  float b = ((p3.y - p1.y) * (point.x - p3.x) + (p1.x - p3.x) * (point.y - p3.y)) / det;
  float c = 1 - a - b;
  auto unit = [](float w) { return w >= 0 && w <= 1; };
  return unit(a) && unit(b) && unit(c);
}

bool CameraTool::IsPointInsideQuad(Vector2 point, Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
  // A flattened quad has no usable interior, so being within 0.01 of an edge counts as inside.
  if (ArePointsCollinear(p1, p2, p3, p4)) {
    constexpr float kNear = 0.01f;
    return PointLineDistance(point, p1, p2) < kNear || PointLineDistance(point, p2, p3) < kNear ||
           PointLineDistance(point, p3, p4) < kNear || PointLineDistance(point, p4, p1) < kNear;
  }
  // Splits along the p1 to p3 diagonal, so the corners must be passed in order around the outline.
  return IsPointInsideTriangle(point, p1, p2, p3) || IsPointInsideTriangle(point, p1, p3, p4);
}

bool CameraTool::ArePointsCollinear(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
  constexpr float kFlat = 0.001f;
  return TriangleArea(p1, p2, p3) < kFlat && TriangleArea(p1, p3, p4) < kFlat &&
         TriangleArea(p2, p3, p4) < kFlat && TriangleArea(p1, p2, p4) < kFlat;
}

float CameraTool::TriangleArea(Vector2 p1, Vector2 p2, Vector2 p3) {
  return 0.5f * std::fabs(CrossProduct(p1, p2, p3));
}

float CameraTool::PointLineDistance(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
  Vector2 line = lineEnd - lineStart;
  float length = line.magnitude();
  if (length < 1e-4f) return Vector2::Distance(point, lineStart);
  // Clamping keeps the foot of the perpendicular on the segment; past an end, the distance is to
  // that end point.
  float t = std::clamp(Dot(point - lineStart, line) / (length * length), 0.0f, 1.0f);
  return Vector2::Distance(point, lineStart + line * t);
}

bool CameraTool::IsPointInQuad(Vector2 A, Vector2 B, Vector2 C, Vector2 D, Vector2 P) {
  const float crosses[] = {CrossProduct(B - A, P - A), CrossProduct(C - B, P - B), CrossProduct(D - C, P - C),
                           CrossProduct(A - D, P - D)};
  // A zero cross product sets neither flag, so points on an edge pass, and either winding
  // direction works.
  bool positive = false;
  bool negative = false;
  for (float cross : crosses) {
    positive = positive || cross > 0;
    negative = negative || cross < 0;
  }
  return !(positive && negative);
}

float CameraTool::CrossProduct(Vector2 p1, Vector2 p2, Vector2 p3) { return CrossProduct(p2 - p1, p3 - p1); }

float CameraTool::CrossProduct(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 CameraTool::FindClosestPoint(Vector2 point, Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
  const Vector2 corners[] = {p1, p2, p3, p4};
  float best = std::numeric_limits<float>::infinity();
  Vector2 closest = Vector2::zero();
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the outline from p4 back to p1. A point inside the quad is also moved onto
    // the outline.
    Vector2 onEdge = GetClosestPointOnLineSegment(point, corners[i], corners[(i + 1) % 4]);
    float distance = Vector2::Distance(point, onEdge);
    if (distance < best) {
      best = distance;
      closest = onEdge;
    }
  }
  return closest;
}

Vector2 CameraTool::GetClosestPointOnLineSegment(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
  Vector2 line = lineEnd - lineStart;
  float length = line.magnitude();
  Vector2 direction = length > 1e-5f ? line / length : Vector2::zero();
  // Here t is a length, not a fraction: for (0,0) to (10,0) and the point (12,3), 12 is clamped to
  // 10. A tiny segment yields lineStart.
  float t = std::clamp(Dot(point - lineStart, direction), 0.0f, length);
  return lineStart + direction * t;
}

Vector2 CameraTool::GetClosestPointOnLineSegment_Dir(Vector2 point, Vector2 lineStart,
                                                     Vector2 lineDirection) {
  return GetClosestPointOnLineSegment(point, lineStart, lineStart + lineDirection);
}

}  // namespace Quenvar::QVCamera
