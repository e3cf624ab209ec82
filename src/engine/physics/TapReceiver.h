// The side of a behaviour that hears a finger tap one of its object's colliders.
#pragma once

namespace engine {

// A behaviour of a collider's object that derives from this is told, while it is active and enabled,
// when a press and its release both land on that collider, trigger or solid, with no user-interface
// graphic over it and without the finger moving far enough to drag.
class TapReceiver {
 public:
  virtual void OnColliderTap() = 0;

 protected:
  ~TapReceiver() = default;
};

}  // namespace engine
