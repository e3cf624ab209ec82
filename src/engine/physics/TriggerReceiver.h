// The side of a behaviour that hears colliders enter and leave the trigger volumes of its object.
#pragma once

namespace engine {

class Collider;

// A behaviour of a trigger collider's object that derives from this is told, while it is active and
// enabled, when another collider starts and stops overlapping that trigger.
class TriggerReceiver {
 public:
  virtual void OnTriggerEnter(Collider& other) = 0;
  virtual void OnTriggerExit(Collider& other) = 0;

 protected:
  ~TriggerReceiver() = default;
};

}  // namespace engine
