#pragma once

#include "engine/core/Math.h"
#include "engine/render/Affine3.h"

namespace engine {
class Camera;
}

namespace engine::render {

// What a camera sees on a target of `width` x `height` pixels, worked out once a frame: the map
// from world space to camera space (x right, y up, z forward, camera at the origin) and from there
// to target pixels (origin at the top left, y down), with the camera's field of view or
// orthographic size. It agrees with Camera::WorldToScreenPoint on a screen of the target's size.
class CameraView {
 public:
  CameraView(const Camera& camera, int width, int height);

  const Affine3& worldToCamera() const { return worldToCamera_; }
  bool orthographic() const { return orthographic_; }

  // A camera-space point in front of the near plane to target pixels.
  Vector2 ToPixels(Vector3 cameraPoint) const;
  // The planes that bound the view: near, left, right, bottom, top.
  static constexpr int kPlanes = 5;
  // How far inside plane `plane` a camera-space point lies, in units of that plane (negative
  // outside); linear along a segment, so it tells where a segment crosses the plane.
  float PlaneDistance(Vector3 cameraPoint, int plane) const;
  // False when a sphere (camera-space centre) lies wholly outside the view.
  bool SphereVisible(Vector3 centre, float radius) const;

 private:
  Affine3 worldToCamera_;
  float width_, height_;
  float halfX_, halfY_;  // half extents of the view at distance 1, or of the orthographic box
  float near_, far_;
  bool orthographic_;
};

}  // namespace engine::render
