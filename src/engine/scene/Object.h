#pragma once

#include <cstddef>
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
  static bool IsAlive(int64_t instanceId) {
    const auto word = static_cast<std::size_t>(instanceId >> 6);
    return instanceId > 0 && word < liveWordCount_ && (liveWords_[word] >> (instanceId & 63) & 1) != 0;
  }
  static bool IsAlive(const Object* object) { return object && IsAlive(object->instanceId_); }

 protected:
  friend class GameObject;
  friend class Scene;
  void MarkDestroyed();
  bool IsMarkedDestroyed() const { return destroyed_; }

 private:
  static void SetLive(int64_t instanceId, bool live);

  // One bit per id ever handed out, set while its object lives: ids are never reused, so a weak
  // reference's check is one load instead of a hash lookup. Plain values, never freed: objects of a
  // scene that outlives the statics still leave it.
  static inline uint64_t* liveWords_ = nullptr;
  static inline std::size_t liveWordCount_ = 0;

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
