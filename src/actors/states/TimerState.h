// An actor state that runs a list of timers between its children's steps and its own actions.
#pragma once

#include <functional>
#include <vector>

#include "actors/states/PackageState.h"
#include "actors/states/TimerHelper.h"

namespace rw {

// What SetList makes one timer from.
struct TimerDef {
  std::function<void()> finishAction;
  std::function<float()> duration;
  bool canLoop = false;
  TimerEnum type = TimerEnum::Cut;
};

// Each step: the children's step, then every timer's in list order, then the state's own action
// (these are the TimerState's; the PackageState actions stay empty). A timer that makes the machine
// leave the state does not end the frame's walk: the later timers and the own action still run.
template <class TStateId, class TEvent>
class TimerState : public PackageState<TStateId, TEvent> {
  using Package = PackageState<TStateId, TEvent>;

 public:
  using Action = std::function<void(TimerState&)>;

  TimerState() = default;
  TimerState(Action enter, Action logic, Action exit)
      : onEnter(std::move(enter)), onLogic(std::move(logic)), onExit(std::move(exit)) {}

  // One new timer per definition, in order; returns this state so that calls chain.
  TimerState& SetList(const std::vector<TimerDef>& defs) {
    for (const TimerDef& def : defs) {
      timerList.emplace_back(def.finishAction, def.duration, def.canLoop, def.type);
    }
    return *this;
  }

  // Progress of the first timer of the kind; 0 when none has it.
  float GetProgress(TimerEnum type) const {
    for (const TimerHelper& timer : timerList) {
      if (timer.type == type) return timer.GetProgress();
    }
    return 0;
  }

  // Pauses or resumes every timer of the kind, or every timer for All.
  void SetPause(bool enable, TimerEnum type) {
    for (TimerHelper& timer : timerList) {
      if (type == TimerEnum::All || timer.type == type) timer.SetPause(enable);
    }
  }

  void OnEnter() override {
    Package::OnEnter();
    for (std::size_t i = 0; i < timerList.size(); ++i) timerList[i].OnEnter();
    if (onEnter) onEnter(*this);
  }
  void OnLogic() override {
    Package::OnLogic();
    for (std::size_t i = 0; i < timerList.size(); ++i) timerList[i].OnLogic();
    if (onLogic) onLogic(*this);
  }
  void OnExit() override {
    Package::OnExit();
    for (std::size_t i = 0; i < timerList.size(); ++i) timerList[i].OnExit();
    if (onExit) onExit(*this);
  }

  std::vector<TimerHelper> timerList;
  Action onEnter;
  Action onLogic;
  Action onExit;
};

}  // namespace rw
