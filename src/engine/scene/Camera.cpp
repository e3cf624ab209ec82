/*
 * Picks the main camera and converts points between world, viewport and screen space. The
 * conversions share the view's half extents: world to viewport divides by them, viewport to world
 * multiplies by them, and the screen versions only add the scaling by pixel size. Cameras enter
 * and leave a shared list through OnEnable and OnDisable, and main() searches that list.
 */
#include "engine/scene/Camera.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/device/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

RW_REGISTER_COMPONENT(Camera);

namespace {

// The enabled cameras in the order they were enabled; main() is asked many times a frame.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Most tags differ in length from this one; for those that do not, a compare of this fixed length
// is a few loads the compiler spells out rather than a call.
constexpr std::string_view kMainCameraTag = "MainCamera";

bool IsMainCameraTag(const std::string& tag) {
  return tag.size() == kMainCameraTag.size() &&
         std::memcmp(tag.data(), kMainCameraTag.data(), kMainCameraTag.size()) == 0;
}

}  // namespace

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : EnabledCameras()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (IsMainCameraTag(camera->gameObject()->tag())) return camera;
    // Remembered as the fallback while the search for a tagged camera goes on; `depth` plays no
    // part in the choice.
    if (!first) first = camera;
  }
  return first;
}

// A camera that is disabled and enabled again goes to the back of the order.
void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }

float Camera::aspect() const {
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

Vector2 Camera::HalfExtents() const {
  // With a field of view of 60 degrees the half height at distance 1 is tan(30°), about 0.577; an
  // orthographic size of 5 gives a view 10 units high.
  float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  Vector2 half = HalfExtents();
  float scale = orthographic ? 1.0f : local.z;
  // A point level with the camera would divide by zero, so the depth is held just off zero with
  // its sign kept.
  if (std::fabs(scale) < 1e-7f) scale = scale < 0 ? -1e-7f : 1e-7f;
  // With an orthographic half width of 10, a local x of 5 gives 0.5 + 0.25 = 0.75. In perspective
  // a point behind the camera comes out mirrored, and its negative z tells it apart.
  return {0.5f + local.x / (half.x * scale) * 0.5f, 0.5f + local.y / (half.y * scale) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector2 half = HalfExtents();
  float scale = orthographic ? 1.0f : viewport.z;
  Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x * scale, (viewport.y - 0.5f) * 2.0f * half.y * scale,
                viewport.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  // At least one pixel, so that a screen without a size does not divide by zero.
  float w = static_cast<float>(std::max(pixelWidth(), 1));
  float h = static_cast<float>(std::max(pixelHeight(), 1));
  return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  if (orthographic) {
    // Orthographic rays are parallel and start on the near plane, while perspective rays start at
    // the camera itself.
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    return {origin, transform()->forward()};
  }
  Vector3 onNearPlane = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  Vector3 position = transform()->position();
  // The near plane point serves only to give the direction, which needs a near distance above
  // zero.
  return {position, (onNearPlane - position).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  float w = static_cast<float>(std::max(pixelWidth(), 1));
  float h = static_cast<float>(std::max(pixelHeight(), 1));
  return ViewportPointToRay({screen.x / w, screen.y / h, 0});
}

void Camera::Deserialize(const nlohmann::json& fields) {
  // A missing key keeps the current value, so a template need list only what differs from the
  // defaults.
  fieldOfView = fields.value("fieldOfView", fieldOfView);
  nearClipPlane = fields.value("nearClipPlane", nearClipPlane);
  farClipPlane = fields.value("farClipPlane", farClipPlane);
  orthographic = fields.value("orthographic", orthographic);
  orthographicSize = fields.value("orthographicSize", orthographicSize);
  depth = fields.value("depth", depth);
}

}  // namespace engine
