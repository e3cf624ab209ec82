#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object. Components are owned by their object.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  // Reads the component's fields from a scene template; the default reads nothing.
  virtual void Deserialize(const nlohmann::json& fields);

  template <class T>
  T* GetComponent() const;

 protected:
  // Set by Behaviour, so that an object finds its behaviours without a cast.
  bool isBehaviour_ = false;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
