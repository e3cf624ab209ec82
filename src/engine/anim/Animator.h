// An animation controller on a scene object: parameters, the state playing and its clip events.
#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Plays one state of its controller at a time. Every frame it advances the clip by the frame's
// delta time times the state's speed, raising each clip event whose time the playback passes (once
// per loop, to the AnimationEventReceivers of its object), then takes the first transition that
// holds; a trigger that a taken transition tests is cleared. A disabled animator holds its state;
// one whose object was deactivated (or was never active yet) starts when the object is active, its
// parameters at their defaults and its default clip from the start, so a pooled or hidden object
// replays and what was set on it while hidden is dropped. With nothing left that a frame could change
// (no state to play, or a settled state past its end whose clip holds there or loops without events)
// it sleeps out of the frame turns until a parameter or its state changes.
class Animator : public Behaviour {
 public:
  // Takes a controller and rebinds to it.
  void SetController(AnimatorController controller);
  const AnimatorController& controller() const { return controller_; }

  // Unknown names (or a parameter of another type) are logged and change nothing; reading one gives
  // false or 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Parameters back to their defaults, the default state playing from its start.
  void Rebind();

  // The name of the state playing; empty when the controller has none.
  const std::string& currentStateName() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  int Parameter(std::string_view name, AnimatorParameterType type) const;
  void Enter(int state);
  // One frame of playback, then the transitions when they are to be tested.
  void Advance();
  // Raises the events of the current clip that lie in the playback from time_ to time_ + advance.
  void Play(float advance);
  // Sets nextEventTime_ from where the clip stands.
  void FindNextEvent();
  void Raise(const std::string& event);
  bool Holds(const AnimatorTransition& transition) const;
  void TakeTransition();
  // A parameter, the state or the clip's end changed: the transitions are tested again, and a
  // sleeping animator wakes for it.
  void Unsettle() {
    settled_ = false;
    SetUpdating(true);
  }

  AnimatorController controller_;
  std::vector<float> values_;
  int state_ = -1;
  // The playing state's speed and clip, copied when it is entered so that a frame of playback
  // reads the animator alone.
  float speed_ = 1;
  float length_ = 1;
  bool loop_ = false;
  std::span<const AnimationEvent> events_;
  float time_ = 0;
  // The time of the first event of the clip that the playback from time_ on would raise, or
  // infinity when the loop has none left: a frame of playback that ends before it raises nothing.
  float nextEventTime_ = std::numeric_limits<float>::infinity();
  // No transition held when they were last tested, and nothing they test has changed since: they
  // are not tested again until something does.
  bool settled_ = false;
  // The clip has not moved since its state was entered: an event at time 0 is still to come.
  bool atStart_ = true;
  bool reachedEnd_ = false;
  // Changes whenever a state is entered, so a hook that rebinds or switches ends the frame's events.
  unsigned entries_ = 0;
  // Not yet playing, or the object went inactive: Rebind when it is active.
  bool restartOnEnable_ = true;
};

}  // namespace engine
