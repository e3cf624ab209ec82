// A hierarchical state machine: states under ids, immediate and event transitions, nesting.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/StateBase.h"

namespace engine::fsm {

// States are registered under ids of TStateId; events are values of TEvent compared with ==.
// A machine is itself a state, so it can be registered in an outer machine with the same event
// type: entered, it enters its start state (exiting first a child it still holds, which only an
// outer reset leaves behind); stepped, it steps; left, it exits its active child.
//
// A taken transition runs, inside the call that caused it: the on-transition action, the exit
// step of the state left, then the target becomes active and its enter step runs. So an event
// fired from an enter step moves the machine on before that enter step returns.
template <class TStateId, class TEvent>
class StateMachine : public StateBase<TEvent> {
 public:
  using Condition = std::function<bool()>;
  using TransitionAction = std::function<void()>;

  // Registers a state under an id (the first registered is the start state unless set); a second
  // registration under one id replaces the state and keeps its transitions. Returns the state.
  template <class T>
  T& AddState(TStateId id, std::unique_ptr<T> state) {
    T& added = *state;
    if (Entry* entry = Find(id)) {
      entry->state = std::move(state);
      if (entry == active_) NoteActive();
    } else {
      entries_.push_back(Entry{id, std::move(state), {}, {}});
    }
    return added;
  }

  State<TEvent>& AddState(TStateId id, typename State<TEvent>::Action onEnter = {},
                          typename State<TEvent>::Action onLogic = {},
                          typename State<TEvent>::Action onExit = {}) {
    return AddState(
        id, std::make_unique<State<TEvent>>(std::move(onEnter), std::move(onLogic), std::move(onExit)));
  }

  // Tested at the start of every step while `from` is active; taken when there is no condition or
  // it holds. Transitions of one state are tested in the order they were added.
  void AddTransition(TStateId from, TStateId to, Condition condition = {}) {
    Entry& entry = EntryFor(from);
    entry.transitions.push_back(Transition{to, std::move(condition)});
    if (&entry == active_) NoteActive();
  }

  // Taken when `event` is fired while `from` is active; `onTransition` runs before the exit of `from`.
  void AddEventTransition(TEvent event, TStateId from, TStateId to, TransitionAction onTransition = {}) {
    EntryFor(from).eventTransitions.push_back(EventTransition{std::move(event), to, std::move(onTransition)});
  }

  void SetStartState(TStateId id) {
    startId_ = id;
    hasStartId_ = true;
  }

  // Enters the start state at once.
  void Start() { OnEnter(); }

  // Takes the first of the active state's immediate transitions that holds, then runs the per-frame
  // step of the state active after it. Step, Fire and RequestStateChange do nothing before the start.
  void Step() {
    if (!active_ || activeIdle_) return;
    if (activeTransitions_) {
      for (Transition& transition : active_->transitions) {
        if (!transition.condition || transition.condition()) {
          ChangeTo(transition.to, nullptr);
          break;
        }
      }
    }
    if (active_) activeState_->OnLogic();
  }

  // Takes the first of the active state's transitions for the event; when it has none and the active
  // state is a nested machine, passes the event down. Returns whether any level took it.
  bool Fire(const TEvent& event) {
    if (!active_) return false;
    for (EventTransition& transition : active_->eventTransitions) {
      if (transition.event == event) {
        ChangeTo(transition.to, &transition.onTransition);
        return true;
      }
    }
    return active_->state->OnEvent(event);
  }

  // Changes to the state at once, as a taken transition without on-transition action; a machine that
  // is not running (not started, or a nested machine whose outer state is elsewhere) stays as it is.
  void RequestStateChange(TStateId id) {
    if (active_) ChangeTo(id, nullptr);
  }

  // Forgets the active state without running its exit step, then enters the given one.
  void ResetTo(TStateId id) {
    Entry* target = Find(id);
    if (!target) {
      LogUnknownState();
      return;
    }
    active_ = target;
    NoteActive();
    target->state->OnEnter();
  }

  // The state registered under the id, or nullptr.
  StateBase<TEvent>* GetState(TStateId id) {
    Entry* entry = Find(id);
    return entry ? entry->state.get() : nullptr;
  }

  bool IsStarted() const { return active_ != nullptr; }
  // The id of this level's active state; meaningful once started.
  TStateId ActiveStateId() const { return active_ ? activeId_ : TStateId{}; }

  void OnEnter() override {
    if (active_) active_->state->OnExit();
    active_ = nullptr;
    Entry* start = hasStartId_ ? Find(startId_) : (entries_.empty() ? nullptr : &entries_.front());
    if (!start) {
      LogUnknownState();
      return;
    }
    active_ = start;
    NoteActive();
    start->state->OnEnter();
  }
  void OnLogic() override { Step(); }
  void OnExit() override {
    if (!active_) return;
    Entry* left = active_;
    active_ = nullptr;
    left->state->OnExit();
  }
  bool OnEvent(const TEvent& event) override { return Fire(event); }

 private:
  struct Transition {
    TStateId to;
    Condition condition;
  };
  struct EventTransition {
    TEvent event;
    TStateId to;
    TransitionAction onTransition;
  };
  struct Entry {
    TStateId id;
    std::unique_ptr<StateBase<TEvent>> state;
    std::vector<Transition> transitions;
    std::vector<EventTransition> eventTransitions;
  };

  Entry* Find(TStateId id) {
    for (Entry& entry : entries_) {
      if (entry.id == id) return &entry;
    }
    return nullptr;
  }

  // Transitions may be added before their state; the state comes later under the same id.
  Entry& EntryFor(TStateId id) {
    if (Entry* entry = Find(id)) return *entry;
    entries_.push_back(Entry{id, std::make_unique<State<TEvent>>(), {}, {}});
    return entries_.back();
  }

  void ChangeTo(TStateId id, TransitionAction* onTransition) {
    Entry* target = Find(id);
    if (!target) {
      LogUnknownState();
      return;
    }
    if (onTransition && *onTransition) (*onTransition)();
    if (active_) active_->state->OnExit();
    active_ = target;
    NoteActive();
    target->state->OnEnter();
  }

  // What a step reads of the active entry is kept beside it, so that a step of a state without
  // immediate transitions reads the machine and the state only. A state with no immediate
  // transition and no per-frame action gives a step nothing to do.
  void NoteActive() {
    activeId_ = active_->id;
    activeState_ = active_->state.get();
    activeTransitions_ = !active_->transitions.empty();
    activeIdle_ = !activeTransitions_ && !activeState_->HasLogic();
  }

  static void LogUnknownState() { Log::Error("StateMachine: no state under the requested id"); }

  // What every step reads first, ahead of the rest.
  Entry* active_ = nullptr;
  StateBase<TEvent>* activeState_ = nullptr;
  TStateId activeId_{};
  bool activeTransitions_ = false;
  // The active state's steps do nothing: Step leaves it alone.
  bool activeIdle_ = false;
  // A deque, so that states added after the start leave the active entry where it is.
  std::deque<Entry> entries_;
  TStateId startId_{};
  bool hasStartId_ = false;
};

}  // namespace engine::fsm
