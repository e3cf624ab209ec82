// What the factory's wait queue asks of a forklift standing at its battery stack.
#pragma once

namespace rw {

// The forklift actor implements this; the factory model sees its queue only through it.
class WaitingForklift {
 public:
  // The forklift stands at the stack waiting for a battery.
  virtual bool CheckCanTake() const = 0;
  // Starts taking batteries from the top of the stack.
  virtual void StartTake() = 0;

 protected:
  ~WaitingForklift() = default;
};

}  // namespace rw
