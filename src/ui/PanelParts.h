// Small pieces every in-world panel uses: finding its children and keeping its click listeners.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace rw {

// The object at `path` under `root`; none when either is missing.
engine::Ref<engine::GameObject> PanelChild(const engine::Transform* root, const char* path);
engine::Transform* PanelTransform(const engine::Ref<engine::GameObject>& go);
// Shows or hides the object when the panel has it.
void ShowPanelPart(const engine::Ref<engine::GameObject>& go, bool shown);

// A component of a button, or none without the button.
template <typename T>
T* ButtonPart(const engine::Button* button) {
  return button != nullptr ? button->GetComponent<T>() : nullptr;
}

// The listeners a panel adds to its buttons when bound and removes again when unbound, so that a
// panel bound many times keeps exactly one listener per button.
class PanelClicks {
 public:
  // Nothing is added for a missing button.
  void Add(engine::Button* button, std::function<void()> action);
  void RemoveAll();

 private:
  struct Listener {
    engine::Button* button;
    int id;
  };
  std::vector<Listener> listeners;
};

}  // namespace rw
