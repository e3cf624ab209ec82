/*
 * Moves a clock through the current state's clip, raises the events it crosses and changes state
 * by parameter conditions. Update calls Advance, which either only moves the clock or hands the
 * frame to Play, and tests the transitions while settled_ is false. Setters, entering a state and
 * first reaching a clip's end clear settled_ and wake the animator. Receivers run in the middle of
 * a frame and may change the state, so entries_ is compared before and after to notice it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

RW_REGISTER_COMPONENT(Animator);

void Animator::SetController(AnimatorController controller) {
  controller_ = std::move(controller);
  Rebind();
}

void Animator::Deserialize(const nlohmann::json& fields) {
  SetController(AnimatorController::FromJson(fields));
}

// Name and type must both match, so SetBool on a trigger is refused with a warning. The name is
// left blank in the message when the animator has no object.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  int index = controller_.ParameterIndex(name);
  if (index >= 0 && controller_.parameters[static_cast<std::size_t>(index)].type == type) return index;
  Log::Warning("Animator on " + (gameObject() ? gameObject()->name() : std::string()) + ": no parameter \"" +
               std::string(name) + "\" of that type");
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  int index = Parameter(name, AnimatorParameterType::Bool);
  if (index < 0) return;
  values_[static_cast<std::size_t>(index)] = value ? 1.0f : 0.0f;
  Unsettle();
}

bool Animator::GetBool(std::string_view name) const {
  int index = Parameter(name, AnimatorParameterType::Bool);
  return index >= 0 && values_[static_cast<std::size_t>(index)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
  int index = Parameter(name, AnimatorParameterType::Trigger);
  if (index < 0) return;
  // Stays at 1 over any number of frames until a taken transition that tests it clears it, or
  // Rebind does.
  values_[static_cast<std::size_t>(index)] = 1;
  Unsettle();
}

void Animator::SetFloat(std::string_view name, float value) {
  int index = Parameter(name, AnimatorParameterType::Float);
  if (index < 0) return;
  values_[static_cast<std::size_t>(index)] = value;
  Unsettle();
}

float Animator::GetFloat(std::string_view name) const {
  int index = Parameter(name, AnimatorParameterType::Float);
  return index >= 0 ? values_[static_cast<std::size_t>(index)] : 0.0f;
}

void Animator::Rebind() {
  values_.clear();
  // values_ runs parallel to controller_.parameters, so a condition's parameter index is good for
  // both.
  for (const AnimatorParameter& parameter : controller_.parameters) values_.push_back(parameter.defaultValue);
  Enter(controller_.states.empty() ? -1 : controller_.defaultState);
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return state_ < 0 ? none : controller_.states[static_cast<std::size_t>(state_)].name;
}

void Animator::Enter(int state) {
  state_ = state;
  if (state >= 0) {
    const AnimatorState& entered = controller_.states[static_cast<std::size_t>(state)];
    speed_ = entered.speed;
    length_ = entered.clip.length;
    loop_ = entered.clip.loop;
    events_ = entered.clip.events;
  }
  time_ = 0;
  atStart_ = true;
  reachedEnd_ = false;
  FindNextEvent();
  // Counts entries and not changes of state, so entering the same state again is noticed too.
  ++entries_;
  Unsettle();
}

void Animator::OnDisable() {
  // Disabling the component alone holds the state; deactivating the object does not.
  restartOnEnable_ = !gameObject()->activeInHierarchy();
}

void Animator::OnEnable() {
  if (!restartOnEnable_) return;
  restartOnEnable_ = false;
  Rebind();
}

// A looping clip without events must still run to its first end before the animator sleeps,
// because a transition with an exit time can begin to hold there.
void Animator::Update() {
  if (state_ >= 0) Advance();
  // Nothing left that a frame could change: it sleeps until a parameter or its state changes.
  if (state_ < 0 || (settled_ && reachedEnd_ && (!loop_ || events_.empty()))) SetUpdating(false);
}

void Animator::Advance() {
  const float advance = Time::deltaTime * speed_;
  // The comparisons are strict, so a frame that lands exactly on an event or on the end goes to
  // Play. With an event at 0.2, moving from 0.10 by 0.05 stays here, while moving from 0.18 by
  // 0.05 does not.
  if (advance > 0 && time_ + advance < length_ && time_ + advance < nextEventTime_) {
    // Most frames: no event to raise and no end to reach, so the clip only moves on.
    time_ += advance;
    atStart_ = false;
    if (!settled_ && isActiveAndEnabled()) TakeTransition();
    return;
  }
  unsigned entry = entries_;
  Play(advance);
  FindNextEvent();
  // If a receiver caused a new state to be entered, that state's transitions wait for the next
  // frame.
  if (entry == entries_ && !settled_ && isActiveAndEnabled()) TakeTransition();
}

void Animator::FindNextEvent() {
  nextEventTime_ = std::numeric_limits<float>::infinity();
  for (const AnimationEvent& event : events_) {
    // The events are in time order, so the first match is the nearest. One at exactly time_ counts
    // only while the clip has not moved, since otherwise it has already been raised.
    if (event.time > time_ || (atStart_ && event.time == time_)) {
      nextEventTime_ = event.time;
      return;
    }
  }
}

void Animator::Play(float advance) {
  if (!(advance > 0)) return;
  const unsigned entry = entries_;
  float from = time_;
  float to = time_ + advance;
  bool fromIncluded = atStart_;
  atStart_ = false;
  for (;;) {
    float end = std::min(to, length_);
    for (const AnimationEvent& event : events_) {
      if (event.time > end) break;
      if (event.time > from || (fromIncluded && event.time == from)) {
        Raise(event.name);
        // A hook that rebinds, switches or stops this animator ends what is left of the frame.
        if (entry != entries_ || !isActiveAndEnabled()) return;
      }
    }
    if (to < length_) {
      time_ = to;
      return;
    }
    // Only the first arrival unsettles: reachedEnd_ stays true through later loops, so they bring
    // no new chance to an exit time.
    if (!reachedEnd_) Unsettle();
    reachedEnd_ = true;
    if (!loop_) {
      // A later frame starts from here with its start excluded, so an event at the very end is not
      // raised twice.
      time_ = length_;
      return;
    }
    // A long frame may wrap several times. This ends only because length_ is above zero.
    to -= length_;
    from = 0;
    fromIncluded = true;
  }
}

void Animator::Raise(const std::string& event) {
  const auto& components = gameObject()->components();
  // The size is read again on each turn, so no iterator is held while receivers run.
  for (std::size_t i = 0; i < components.size(); ++i) {
    // A destroyed receiver hears nothing: the class test leaves the dead out.
    if (auto* receiver = components[i]->As<AnimationEventReceiver>()) receiver->OnAnimationEvent(event);
  }
}

bool Animator::Holds(const AnimatorTransition& transition) const {
  // A transition that names the same state as from and to passes this test and can restart it; one
  // from any state cannot.
  if (transition.from == AnimatorTransition::kAnyState ? transition.to == state_
                                                       : transition.from != state_) {
    return false;
  }
  if (transition.hasExitTime && !reachedEnd_) return false;
  for (const AnimatorCondition& condition : transition.conditions) {
    float value = values_[static_cast<std::size_t>(condition.parameter)];
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        if (value == 0) return false;
        break;
      case AnimatorConditionMode::IfNot:
        if (value != 0) return false;
        break;
      case AnimatorConditionMode::Greater:
        // Equality satisfies neither Greater nor Less: a value of 1 against a threshold of 1 fails
        // both.
        if (!(value > condition.threshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (!(value < condition.threshold)) return false;
        break;
    }
  }
  return true;
}

// List order is priority: the first transition that holds wins, and at most one is taken per call.
// Only the triggers it tests are cleared, so others stay pending for the next state.
void Animator::TakeTransition() {
  for (const AnimatorTransition& transition : controller_.transitions) {
    if (!Holds(transition)) continue;
    for (const AnimatorCondition& condition : transition.conditions) {
      if (controller_.parameters[static_cast<std::size_t>(condition.parameter)].type ==
          AnimatorParameterType::Trigger) {
        values_[static_cast<std::size_t>(condition.parameter)] = 0;
      }
    }
    Enter(transition.to);
    return;
  }
  settled_ = true;
}

}  // namespace engine
