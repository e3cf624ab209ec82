#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Base of scene objects and components: a name and a unique instance id. A destroyed object's
// id is never reused, so `Ref` can tell a live object from a dead one.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int64_t GetInstanceID() const { return instanceId_; }

  // True while the object with this id exists and is not marked for destruction.
  static bool IsAlive(int64_t instanceId);
  static bool IsAlive(const Object* object);

 protected:
  friend class GameObject;
  friend class Scene;
  void MarkDestroyed();
  bool IsMarkedDestroyed() const { return destroyed_; }

 private:
  int64_t instanceId_;
  bool destroyed_ = false;
};

// A weak reference to a scene object or component: null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target)
      : target_(target), id_(target ? target->GetInstanceID() : 0) {}  // NOLINT: implicit by design

  T* get() const { return target_ && Object::IsAlive(id_) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  T* target_ = nullptr;
  int64_t id_ = 0;
};

}  // namespace engine
