#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Scene;

// A component with the life-cycle steps the frame driver calls. Every step is optional.
// Awake runs once when the object is first active; OnEnable/OnDisable as it is enabled and
// disabled; Start before its first Update; OnDestroy when it is destroyed after Awake.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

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

 private:
  friend class GameObject;
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
};

}  // namespace engine
