#pragma once

#include "engine/scene/GameObject.h"

namespace rw {

// Static helpers for scene objects and screen controls.
class Util {
 public:
  // The object's component T, added first when it has none.
  template <class T>
  static T* AddMissingComponent(engine::GameObject* go) {
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
  }
};

}  // namespace rw
