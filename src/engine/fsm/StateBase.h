// A state of a hierarchical state machine, and the plain state built from three actions.
#pragma once

#include <functional>

namespace engine::fsm {

// What a machine calls on the states it holds: enter, per-frame and exit steps, and an event that
// the machine's own transitions did not take (a nested machine passes it down). TEvent is the
// machine's event type.
template <class TEvent>
class StateBase {
 public:
  StateBase() = default;
  StateBase(const StateBase&) = delete;
  StateBase& operator=(const StateBase&) = delete;
  virtual ~StateBase() = default;

  virtual void OnEnter() {}
  virtual void OnLogic() {}
  virtual void OnExit() {}
  // True when the state took the event.
  virtual bool OnEvent(const TEvent& /*event*/) { return false; }
  // False when the per-frame step does nothing, so that a machine may leave it out.
  virtual bool HasLogic() const { return true; }
};

// A state whose steps are optional actions, each called with the state itself. A machine reads
// whether it has a per-frame action when it enters it.
template <class TEvent>
class State : public StateBase<TEvent> {
 public:
  using Action = std::function<void(State&)>;

  State() = default;
  State(Action enter, Action logic, Action exit)
      : onEnter(std::move(enter)), onLogic(std::move(logic)), onExit(std::move(exit)) {}

  void OnEnter() override {
    if (onEnter) onEnter(*this);
  }
  void OnLogic() override {
    if (onLogic) onLogic(*this);
  }
  void OnExit() override {
    if (onExit) onExit(*this);
  }
  bool HasLogic() const override { return static_cast<bool>(onLogic); }

  Action onEnter;
  Action onLogic;
  Action onExit;
};

}  // namespace engine::fsm
