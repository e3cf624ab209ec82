#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera looking down its transform's forward axis. Screen points are in pixels with the
// origin at the bottom left, viewport points in 0..1, as a phone engine has them.
class Camera : public Behaviour {
 public:
  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;
  int depth = 0;

  // Width over height of the screen.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // x, y in 0..1 across the view; z is the distance in front of the camera.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point at distance z in front of the camera.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  // Half extents of the view at distance 1 (perspective) or of the box (orthographic).
  Vector2 HalfExtents() const;
};

}  // namespace engine
