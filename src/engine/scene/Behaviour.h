#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/Component.h"

namespace engine {

class Scene;
class BehaviourList;

// A component with the life-cycle steps the frame driver calls. Every step is optional.
// Awake runs once when the object is first active; OnEnable/OnDisable as it is enabled and
// disabled; Start before its first Update; OnDestroy when it is destroyed after Awake.
class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // A behaviour with nothing to do for a while may leave the Update and LateUpdate turns and come
  // back to its own place among the others. Asleep, it takes every other step (Awake, OnEnable,
  // Start, OnDisable, OnDestroy, the notifications) as before; it stays asleep while it is disabled,
  // deactivated and enabled again, until it is woken. Woken during a turn, it takes that turn or not
  // exactly as a behaviour enabled at that moment would.
  bool updating() const { return updating_; }
  void SetUpdating(bool updating);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // A particle effect on the same object finished playing.
  virtual void OnParticleSystemStopped() {}
  // A child of the object was added, removed, moved among its siblings, shown, hidden or destroyed.
  virtual void OnChildrenChanged() {}

  // The per-frame steps a behaviour class takes part in: the frame driver keeps a behaviour in its
  // lists only for the steps its class overrides.
  static constexpr uint8_t kStartStep = 1;
  static constexpr uint8_t kUpdateStep = 2;
  static constexpr uint8_t kLateUpdateStep = 4;
  static constexpr uint8_t kAllSteps = kStartStep | kUpdateStep | kLateUpdateStep;

  template <class T>
  static constexpr uint8_t StepsOf() {
    using Plain = void (Behaviour::*)();
    uint8_t steps = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), Plain>) steps |= kStartStep;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) steps |= kUpdateStep;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) steps |= kLateUpdateStep;
    return steps;
  }

  uint8_t frameSteps() const { return steps_; }

  // A behaviour's Update and LateUpdate as plain functions, so that the frame driver calls them
  // from its lists without reading the behaviour's class first. A behaviour made without knowing
  // its class is called through its virtual steps.
  using StepCall = void (*)(Behaviour*);
  struct FrameCalls {
    StepCall update;
    StepCall lateUpdate;
  };
  static const FrameCalls kVirtualCalls;
  template <class T>
  static void CallUpdate(Behaviour* b) {
    static_cast<T*>(b)->T::Update();
  }
  template <class T>
  static void CallLateUpdate(Behaviour* b) {
    static_cast<T*>(b)->T::LateUpdate();
  }
  template <class T>
  static constexpr FrameCalls kCallsOf{&CallUpdate<T>, &CallLateUpdate<T>};

 private:
  friend class GameObject;
  friend class Scene;
  friend class BehaviourList;
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool updating_ = true;
  // In the frame driver's lists: runnable (active and enabled, not destroyed) with a step to take,
  // and, once started, not asleep.
  bool listed_ = false;
  // A behaviour made without knowing its class takes every step.
  uint8_t steps_ = kAllSteps;
  const FrameCalls* calls_ = &kVirtualCalls;
  // The order in which behaviours joined the scene, which is the order the frame driver calls them.
  uint64_t order_ = 0;
};

// Makes a component of class T; a behaviour learns which frame steps its class overrides.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    component->steps_ = Behaviour::StepsOf<T>();
    component->calls_ = &Behaviour::kCallsOf<T>;
  }
  return component;
}

}  // namespace engine
