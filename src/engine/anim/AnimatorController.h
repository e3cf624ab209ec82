// What an animator plays: its parameters, its states with their clips and clip events, and the
// parameter conditions that move it from state to state.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named event a clip raises when its playback passes `time` (seconds from the clip's start).
struct AnimationEvent {
  float time = 0;
  std::string name;
};

struct AnimationClip {
  float length = 1;  // seconds, above zero
  bool loop = false;
  std::vector<AnimationEvent> events;  // in time order
};

enum class AnimatorParameterType { Bool, Trigger, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // a bool or trigger is 0 or 1
};

// If and IfNot test a bool (If also a trigger); Greater and Less compare a float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
  int parameter = 0;  // index into the parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
};

// Taken when every condition holds and, with an exit time, once the current clip has played to its
// end. From any state (kAnyState) it never leads back into the state already playing.
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  bool hasExitTime = false;
  std::vector<AnimatorCondition> conditions;
};

// Read from a template component:
//   {"parameters": [{"name": "Open", "type": "Bool", "default": false}, {"name": "Cut", "type": "Trigger"},
//                   {"name": "Speed", "type": "Float", "default": 1}],
//    "defaultState": "Closed",
//    "states": [{"name": "Closed", "length": 1, "loop": true},
//               {"name": "Shake", "length": 0.5, "events": [{"time": 0.2, "name": "CutTreeOnce"}]}],
//    "transitions": [{"to": "Shake", "conditions": [{"parameter": "Cut", "mode": "If"}]},
//                    {"from": "Shake", "to": "Closed", "hasExitTime": true}]}
// Without "from" a transition leaves any state; without "defaultState" the first state plays.
struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  // Throws std::invalid_argument naming the first fault: an unknown type, mode, parameter or state,
  // a clip length that is not above zero, an event outside its clip.
  static AnimatorController FromJson(const nlohmann::json& fields);

  int ParameterIndex(std::string_view name) const;  // -1 when there is none of that name
  int StateIndex(std::string_view name) const;      // -1 when there is none of that name
};

}  // namespace engine
