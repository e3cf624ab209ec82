/*
 * Lookups and switches that accept a missing object, so panels need no tests of their own, and a
 * list that pairs buttons with listener ids.
 */
#include "ui/PanelParts.h"

#include <utility>

namespace rw {

engine::Ref<engine::GameObject> PanelChild(const engine::Transform* root, const char* path) {
  engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
  return found != nullptr ? found->gameObject() : nullptr;
}

engine::Transform* PanelTransform(const engine::Ref<engine::GameObject>& go) {
  return go ? go->transform() : nullptr;
}

void ShowPanelPart(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void PanelClicks::Add(engine::Button* button, std::function<void()> action) {
  if (button == nullptr) return;
  listeners.push_back({button, button->onClick.AddListener(std::move(action))});
}

void PanelClicks::RemoveAll() {
  // The buttons are held as raw pointers, so this has to run while they still exist.
  for (const Listener& listener : listeners) listener.button->onClick.RemoveListener(listener.id);
  listeners.clear();
}

}  // namespace rw
