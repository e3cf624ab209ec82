#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/OpenAnimType.h"
#include "framework/WindowType.h"

namespace rw {

// The settings a window template carries on its root: the canvas, the open and close animations,
// the dark mask behind it, the closing empty area and the exclusive group.
class WindowInfo : public engine::Component {
 public:
  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  // Seconds either animation takes.
  float animTime = 0.3f;
  // A tap outside the window's content closes it.
  bool closeOnEmpty = false;
  // A dark mask lies behind the window while it is open.
  bool mask = false;
  // Where a Position animation starts opening and ends closing, and where the open window stands.
  engine::Vector3 defaultPos{};
  engine::Vector3 openPos{};
  // Opening a window of a group other than 0 closes the other open windows of that group.
  int group = 0;

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace rw
