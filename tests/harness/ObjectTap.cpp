#include "harness/ObjectTap.h"

#include <string>

#include "engine/device/Device.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rw::test {
namespace {

engine::Transform* FindInScene(std::string_view worldPath) {
  const std::size_t slash = worldPath.find('/');
  engine::GameObject* root = engine::Scene::Current().Find(std::string(worldPath.substr(0, slash)));
  if (root == nullptr) return nullptr;
  return slash == std::string_view::npos ? root->transform()
                                         : root->transform()->Find(worldPath.substr(slash + 1));
}

// The collider's centre in world space.
std::optional<engine::Vector3> ColliderCentre(const engine::GameObject& object) {
  for (const auto* box : object.GetComponents<engine::BoxCollider>()) {
    if (box->enabled()) return object.transform()->TransformPoint(box->center);
  }
  for (const auto* sphere : object.GetComponents<engine::SphereCollider>()) {
    if (sphere->enabled()) return object.transform()->TransformPoint(sphere->center);
  }
  return std::nullopt;
}

}  // namespace

std::optional<engine::Vector2> ObjectTap::ScreenPointOf(std::string_view worldPath) {
  const engine::Transform* target = FindInScene(worldPath);
  if (target == nullptr || !target->gameObject()->activeInHierarchy()) return std::nullopt;
  const std::optional<engine::Vector3> centre = ColliderCentre(*target->gameObject());
  const engine::Camera* camera = engine::Camera::main();
  if (!centre || camera == nullptr) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(*centre);
  if (screen.z <= camera->nearClipPlane || screen.x < 0 || screen.y < 0 ||
      screen.x > static_cast<float>(engine::Screen::width) ||
      screen.y > static_cast<float>(engine::Screen::height)) {
    return std::nullopt;
  }
  return engine::Vector2{screen.x, screen.y};
}

bool ObjectTap::Tap(std::string_view worldPath) {
  std::optional<engine::Vector2> point = ScreenPointOf(worldPath);
  if (point) engine::InputSimulator::Tap(*point);
  return point.has_value();
}

}  // namespace rw::test
