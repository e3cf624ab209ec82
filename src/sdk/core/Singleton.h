#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SingletonStorage.h"

// The SDK bundle's own singleton bases: it ships apart from the game and does not depend on it.
namespace Quenvar::Bundles::Internal {

class ISingleton {};

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() { return engine::PlainSingletonStorage<T>::Get(); }
};

template <class T>
class SingletonMonoBehavior : public engine::Behaviour {
 public:
  static T& Instance() { return engine::BehaviourSingletonStorage<T>::Get(); }

  void Awake() override { engine::BehaviourSingletonStorage<T>::CheckDuplicate(static_cast<T*>(this)); }
};

}  // namespace Quenvar::Bundles::Internal
