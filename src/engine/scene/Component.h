#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "engine/scene/ComponentClass.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object. Components are owned by their object.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  const std::string& name() const;

  // Reads the component's fields from a scene template; the default reads nothing.
  virtual void Deserialize(const nlohmann::json& fields);

  template <class T>
  T* GetComponent() const;

  // This component as a T when it is one and alive, else nullptr: dynamic_cast's answer, at the cost
  // of a table read. The dead are left out first, so that no answer is learned from a component
  // torn down half-way, whose class reads as its base's.
  template <class T>
  T* As() {
    if (!IsAlive(this) || !ComponentClassTest<T>::Holds(*this, classIndex_)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(this);
    } else {
      return dynamic_cast<T*>(this);
    }
  }

 protected:
  // Set by Behaviour, so that an object finds its behaviours without a cast.
  bool isBehaviour_ = false;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  // The object's transform, kept here for the many per-frame reads of it.
  Transform* transform_ = nullptr;
  // The concrete class's number for the class tests, set when the component is attached.
  uint32_t classIndex_ = 0;
};

}  // namespace engine
