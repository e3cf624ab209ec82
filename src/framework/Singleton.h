#pragma once

#include "engine/scene/SingletonStorage.h"

namespace rw {

class ISingleton {};

// Base of every plain manager: `Instance()` makes the one object with its default constructor on
// first use and keeps it for the whole run. Main thread only.
template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() { return engine::PlainSingletonStorage<T>::Get(); }
  static bool HasInstance() { return engine::PlainSingletonStorage<T>::Exists(); }
};

}  // namespace rw
