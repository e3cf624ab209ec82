/*
 * Turns a scene object into a screen point and presses there through the input simulator. Path
 * overloads look the object up and pass it to the transform overloads, which do the work. A
 * button's rectangle is tried first, then a collider projected through the main camera. An empty
 * optional carries every failure up to Tap, which reports it as false.
 */
#include "harness/ObjectTap.h"

#include <string>

#include "engine/device/Device.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace rw::test {
namespace {

// Splits at the first slash: "Dam/Floor0/UI" looks up the root "Dam" and then its descendant
// "Floor0/UI". Without a slash the whole path is the root's name and the root itself is the
// result.
engine::Transform* FindInScene(std::string_view worldPath) {
  const std::size_t slash = worldPath.find('/');
  engine::GameObject* root = engine::Scene::Current().Find(std::string(worldPath.substr(0, slash)));
  if (root == nullptr) return nullptr;
  return slash == std::string_view::npos ? root->transform()
                                         : root->transform()->Find(worldPath.substr(slash + 1));
}

// The collider's centre in world space.
std::optional<engine::Vector3> ColliderCentre(const engine::GameObject& object) {
  // Enabled boxes win over spheres, whatever their order on the object. The centre is local to the
  // object, hence the TransformPoint.
  for (const auto* box : object.GetComponents<engine::BoxCollider>()) {
    if (box->enabled()) return object.transform()->TransformPoint(box->center);
  }
  for (const auto* sphere : object.GetComponents<engine::SphereCollider>()) {
    if (sphere->enabled()) return object.transform()->TransformPoint(sphere->center);
  }
  return std::nullopt;
}

// A button or other control of a world-space panel where it is drawn: the centre of its rectangle
// on the screen (with its depth). Controls carry no collider of their own; none for other objects.
std::optional<engine::Vector3> ControlCentre(const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (rect == nullptr || object.GetComponent<engine::Button>() == nullptr) return std::nullopt;
  const auto corners = rect->GetScreenCorners();
  if (!corners) return std::nullopt;
  engine::Vector3 sum = engine::Vector3::zero();
  for (const engine::Vector3& corner : *corners) sum = sum + corner;
  // The mean of the four corners, depth included: x values of 100, 100, 300 and 300 give 200.
  return sum * 0.25f;
}

}  // namespace

std::optional<engine::Vector2> ObjectTap::ScreenPointOf(std::string_view worldPath) {
  // A path that leads nowhere arrives as null, which the other overload answers with no point.
  return ScreenPointOf(FindInScene(worldPath));
}

std::optional<engine::Vector2> ObjectTap::ScreenPointOf(const engine::Transform* target) {
  if (target == nullptr || !target->gameObject()->activeInHierarchy()) return std::nullopt;
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  // This centre is already in screen space and must not be projected again; only the collider's
  // world-space centre goes through the camera.
  std::optional<engine::Vector3> screenPoint = ControlCentre(*target->gameObject());
  if (!screenPoint) {
    const std::optional<engine::Vector3> centre = ColliderCentre(*target->gameObject());
    if (!centre) return std::nullopt;
    screenPoint = camera->WorldToScreenPoint(*centre);
  }
  const engine::Vector3 screen = *screenPoint;
  // Here z is the depth from the camera. It has to be tested as well, since a point behind the
  // camera can still project to x and y within the screen. The edges themselves, 0 and the full
  // width or height, count as on the screen.
  if (screen.z <= camera->nearClipPlane || screen.x < 0 || screen.y < 0 ||
      screen.x > static_cast<float>(engine::Screen::width) ||
      screen.y > static_cast<float>(engine::Screen::height)) {
    return std::nullopt;
  }
  return engine::Vector2{screen.x, screen.y};
}

bool ObjectTap::Tap(std::string_view worldPath) { return Tap(FindInScene(worldPath)); }

bool ObjectTap::Tap(const engine::Transform* target) {
  std::optional<engine::Vector2> point = ScreenPointOf(target);
  // Only queues the press; the caller has to run frames before the game sees it.
  if (point) engine::InputSimulator::Tap(*point);
  return point.has_value();
}

}  // namespace rw::test
