#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

namespace Quenvar::QVCamera {

// Geometry of the camera package. Plane routines work on (x, z) points of the horizontal plane,
// held as Vector2 (x, y = world z).
class CameraTool {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;

  // Direction of the view ray through the screen pixel `ScenePos`: the forward axis of an
  // orthographic camera, else from the camera to that pixel on the near clip plane (not normalised).
  static Vector3 GetCameraDir(const engine::Camera& camera, Vector2 ScenePos);
  // Where the line from `OriPos` along `direction` meets the plane y = GoalY; none when the line runs
  // parallel to the plane (or so nearly that the point is not a finite number).
  static std::optional<Vector3> TruncatedLines(Vector3 OriPos, Vector3 direction, float GoalY);
  // True when the screen UI's ray cast at that pixel hits at least one element.
  static bool ScenePosOnUI(Vector2 ScenePos);
  static bool IsInCameraView(Vector3 worldPosition, const engine::Camera& camera);
  // The object a physics ray through the world point `GloblePos` hits (logged), or none.
  static engine::GameObject* RayCLick(const engine::Camera& camera, Vector3 GloblePos);

  static bool IsPointInsideTriangle(Vector2 point, Vector2 p1, Vector2 p2, Vector2 p3);
  static bool IsPointInsideQuad(Vector2 point, Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4);
  static bool ArePointsCollinear(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4);
  static float TriangleArea(Vector2 p1, Vector2 p2, Vector2 p3);
  static float PointLineDistance(Vector2 point, Vector2 lineStart, Vector2 lineEnd);
  // Edge-sign test: inside unless the point lies to the left of one edge and the right of another.
  static bool IsPointInQuad(Vector2 A, Vector2 B, Vector2 C, Vector2 D, Vector2 P);
  static float CrossProduct(Vector2 p1, Vector2 p2, Vector2 p3);
  static float CrossProduct(Vector2 a, Vector2 b);
  // The point of the quadrilateral's outline nearest to `point`; the earlier edge wins a tie.
  static Vector2 FindClosestPoint(Vector2 point, Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4);
  static Vector2 GetClosestPointOnLineSegment(Vector2 point, Vector2 lineStart, Vector2 lineEnd);
  static Vector2 GetClosestPointOnLineSegment_Dir(Vector2 point, Vector2 lineStart, Vector2 lineDirection);
};

}  // namespace Quenvar::QVCamera
