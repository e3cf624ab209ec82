#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Every singleton created during a run registers how to drop itself, so a test harness can tear
// the whole game down and boot it again over the same preference store.
class SingletonRegistry {
 public:
  static void Register(std::function<void()> reset);
  // Drops every registered singleton, the latest created first.
  static void ResetAll();

  // Hears the type name of every singleton asked for from now on, each time it is asked for, so a
  // test can watch which managers a piece of code reaches; null stops it.
  using InstanceListener = std::function<void(const std::string& typeName)>;
  static void SetInstanceListener(InstanceListener listener);
  template <class T>
  static void Asked() {
    if (listening_) NotifyAsked(TypeName<T>());
  }

 private:
  static void NotifyAsked(const std::string& typeName);
  static inline bool listening_ = false;
};

// The storage behind a plain singleton base: one object of T, made with its default constructor
// on first use and kept for the rest of the run.
template <class T>
class PlainSingletonStorage {
 public:
  // Every manager is asked for many times a frame: once made, asking is a load and a test.
  static T& Get() {
    SingletonRegistry::Asked<T>();
    if (T* instance = Slot().get()) [[likely]]
      return *instance;
    return Create();
  }
  static bool Exists() { return static_cast<bool>(Slot()); }

 private:
  [[gnu::cold]] static T& Create() {
    auto& slot = Slot();
    slot = std::make_unique<T>();
    SingletonRegistry::Register([] { Slot().reset(); });
    return *slot;
  }
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    return slot;
  }
};

// The storage behind a scene-object singleton base: the stored component, else the first active
// component of T in the scene, else a new scene object named after T carrying a new T.
template <class T>
class BehaviourSingletonStorage {
 public:
  static T& Get() {
    SingletonRegistry::Asked<T>();
    if (T* instance = Slot().get()) [[likely]]
      return *instance;
    return Find();
  }
  static bool Exists() { return static_cast<bool>(Slot()); }

  // The duplicate check of the creation hook: a component that is not the instance destroys
  // itself and its object.
  static void CheckDuplicate(T* self) {
    if (&Get() != self) {
      Log::Warning("has instance destory " + TypeName<T>());
      GameObject::Destroy(self->gameObject());
    }
  }

 private:
  [[gnu::cold]] static T& Find() {
    Ref<T>& slot = Slot();
    slot = Scene::Current().FindObjectOfType<T>();
    if (!slot) {
      GameObject* go = GameObject::Create(TypeName<T>());
      T* created = go->AddComponent<T>();
      if (!slot) slot = created;
    }
    Registered();
    return *slot;
  }
  static Ref<T>& Slot() {
    static Ref<T> slot;
    return slot;
  }
  static bool& RegisteredFlag() {
    static bool registered = false;
    return registered;
  }
  static void Registered() {
    if (RegisteredFlag()) return;
    RegisteredFlag() = true;
    SingletonRegistry::Register([] {
      Slot() = Ref<T>();
      RegisteredFlag() = false;
    });
  }
};

}  // namespace engine
