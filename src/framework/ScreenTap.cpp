/*
 * Turns a control's path or transform into a screen point and queues a tap there. The path form
 * finds the root, a window first and otherwise a scene object, then hands the control to the
 * transform form, which checks that it can be seen. Both Tap forms end in TapAt, which reports
 * whether there was a point.
 */
#include "framework/ScreenTap.h"

#include <string>

#include "engine/device/Device.h"
#include "engine/input/InputSimulator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/BaseWindow.h"
#include "framework/WindowMgr.h"

namespace rw {

std::optional<engine::Vector2> ScreenTap::ScreenPointOf(std::string_view path) {
  std::size_t slash = path.find('/');
  const std::string windowName(path.substr(0, slash));
  const auto& windows = WindowMgr::Instance().allList;
  auto it = windows.find(windowName);
  BaseWindow* window = it == windows.end() ? nullptr : it->second.get();
  // Beside the windows, a root object of the scene with a canvas of its own (a platform form).
  engine::GameObject* rootObject = window ? nullptr : engine::Scene::Current().Find(windowName);
  engine::Transform* root = window ? window->transform() : rootObject ? rootObject->transform() : nullptr;
  if (!root) return std::nullopt;
  // A path without a slash means the root itself. A child that is not found arrives as null and
  // yields no point.
  return ScreenPointOf(slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1)));
}

std::optional<engine::Vector2> ScreenTap::ScreenPointOf(const engine::Transform* control) {
  if (!control || !control->gameObject()->activeInHierarchy()) return std::nullopt;
  const auto* rect = control->gameObject()->GetComponent<engine::RectTransform>();
  std::optional<engine::Rect> box = rect ? rect->screenRect() : std::nullopt;
  if (!box) return std::nullopt;
  engine::Vector2 centre = box->center();
  // Only the centre counts, so a control partly off screen can still be tapped; the edges
  // themselves are accepted.
  if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(engine::Screen::width) ||
      centre.y > static_cast<float>(engine::Screen::height)) {
    return std::nullopt;
  }
  return centre;
}

bool ScreenTap::Tap(std::string_view path) { return TapAt(ScreenPointOf(path)); }

bool ScreenTap::Tap(const engine::Transform* control) { return TapAt(ScreenPointOf(control)); }

bool ScreenTap::TapAt(std::optional<engine::Vector2> point) {
  if (point) engine::InputSimulator::Tap(*point);
  return point.has_value();
}

}  // namespace rw
