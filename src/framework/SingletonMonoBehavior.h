#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SingletonStorage.h"

namespace rw {

// Base of the scene-object singletons. `Instance()` returns the stored component, else the first
// active one in the scene, else a new scene object named after T carrying a new T. The creation
// hook (Awake) destroys a second component of T with its object; a class that declares its own
// Awake replaces that check.
template <class T>
class SingletonMonoBehavior : public engine::Behaviour {
 public:
  static T& Instance() { return engine::BehaviourSingletonStorage<T>::Get(); }
  static bool HasInstance() { return engine::BehaviourSingletonStorage<T>::Exists(); }

  void Awake() override { engine::BehaviourSingletonStorage<T>::CheckDuplicate(static_cast<T*>(this)); }
};

}  // namespace rw
