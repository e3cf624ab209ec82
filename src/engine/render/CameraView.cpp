/*
 * Turns a camera's pose and lens settings into a fixed map from world to camera space, then
 * answers projection and visibility questions about camera-space points. The constructor works out
 * everything the other methods read, so a view does not follow later changes to the camera.
 * Callers apply worldToCamera first and pass the result on.
 */
#include "engine/render/CameraView.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

namespace engine::render {

CameraView::CameraView(const Camera& camera, int width, int height)
    : width_(static_cast<float>(std::max(width, 1))),
      height_(static_cast<float>(std::max(height, 1))),
      near_(camera.nearClipPlane),
      far_(camera.farClipPlane),
      orthographic_(camera.orthographic) {
  Quaternion inverse = Quaternion::Inverse(camera.transform()->rotation());
  Vector3 position = camera.transform()->position();
  worldToCamera_ = {inverse * Vector3::right(), inverse * Vector3::up(), inverse * Vector3::forward(),
                    -(inverse * position)};
  // A 60 degree field of view gives tan(30°), about 0.577; at 1920x1080 halfX_ is then about
  // 1.026.
  halfY_ = orthographic_ ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
  halfX_ = halfY_ * width_ / height_;
}

Vector2 CameraView::ToPixels(Vector3 p) const {
  // In perspective p.z divides below, so it must not be zero.
  float depth = orthographic_ ? 1.0f : p.z;
  float u = 0.5f + p.x / (halfX_ * depth) * 0.5f;
  float v = 0.5f + p.y / (halfY_ * depth) * 0.5f;
  return {u * width_, (1.0f - v) * height_};
}

float CameraView::PlaneDistance(Vector3 p, int plane) const {
  float spanX = orthographic_ ? halfX_ : halfX_ * p.z;
  float spanY = orthographic_ ? halfY_ : halfY_ * p.z;
  switch (plane) {
    case 0:
      return p.z - near_;
    case 1:
      return spanX + p.x;
    case 2:
      return spanX - p.x;
    case 3:
      return spanY + p.y;
    default:
      return spanY - p.y;
  }
}

bool CameraView::SphereVisible(Vector3 c, float r) const {
  if (c.z + r < near_ || c.z - r > far_) return false;
  if (orthographic_) return std::fabs(c.x) - r <= halfX_ && std::fabs(c.y) - r <= halfY_;
  // Distance past a side plane x = halfX z, measured along the plane's normal.
  float slackX = r * std::sqrt(1 + halfX_ * halfX_);
  float slackY = r * std::sqrt(1 + halfY_ * halfY_);
  // Both sides are scaled by the normal's length, which spares a division: with halfX_ 1 and r 1,
  // a centre at z 10 passes up to |x| = 11.41.
  return std::fabs(c.x) - halfX_ * c.z <= slackX && std::fabs(c.y) - halfY_ * c.z <= slackY;
}

}  // namespace engine::render
