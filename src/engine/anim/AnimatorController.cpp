/*
 * Builds a controller from JSON, turning the names of states and parameters into indexes that the
 * animator can use directly. Parameters and states are read first, because the default state and
 * the transitions are looked up among them. A fault throws, so the caller gets a complete
 * controller or none. Fail throws std::invalid_argument, while a missing required key or a value
 * of the wrong JSON type surfaces as the JSON library's own exception.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

// Being noreturn lets the text-to-enum functions end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& what) { throw std::invalid_argument(what); }

AnimatorParameterType ParameterType(const std::string& text) {
  if (text == "Bool") return AnimatorParameterType::Bool;
  if (text == "Trigger") return AnimatorParameterType::Trigger;
  if (text == "Float") return AnimatorParameterType::Float;
  Fail("unknown parameter type \"" + text + "\"");
}

AnimatorConditionMode ConditionMode(const std::string& text) {
  if (text == "If") return AnimatorConditionMode::If;
  if (text == "IfNot") return AnimatorConditionMode::IfNot;
  if (text == "Greater") return AnimatorConditionMode::Greater;
  if (text == "Less") return AnimatorConditionMode::Less;
  Fail("unknown condition mode \"" + text + "\"");
}

AnimatorParameter ReadParameter(const nlohmann::json& entry) {
  AnimatorParameter parameter;
  parameter.name = entry.at("name").get<std::string>();
  parameter.type = ParameterType(entry.value("type", std::string("Bool")));
  // The default may be written as a boolean or as a number; both are stored as a float, true as 1.
  auto value = entry.find("default");
  if (value != entry.end())
    parameter.defaultValue = value->is_boolean() ? (value->get<bool>() ? 1.0f : 0.0f) : value->get<float>();
  return parameter;
}

AnimatorState ReadState(const nlohmann::json& entry) {
  AnimatorState state;
  state.name = entry.at("name").get<std::string>();
  // Passing the member's current value as the fallback keeps the struct's default when the key is
  // absent.
  state.speed = entry.value("speed", state.speed);
  state.clip.length = entry.value("length", state.clip.length);
  state.clip.loop = entry.value("loop", state.clip.loop);
  // Animator::Play subtracts the length on each wrap, so a looping clip of length zero would never
  // leave its loop.
  if (!(state.clip.length > 0)) Fail("state \"" + state.name + "\": clip length must be above zero");
  for (const auto& event : entry.value("events", nlohmann::json::array())) {
    AnimationEvent read{event.at("time").get<float>(), event.at("name").get<std::string>()};
    // Both ends are allowed: in a clip of length 0.5, events at 0 and 0.5 pass and one at 0.6 is
    // refused.
    if (read.time < 0 || read.time > state.clip.length) {
      Fail("state \"" + state.name + "\": event \"" + read.name + "\" outside the clip");
    }
    state.clip.events.push_back(std::move(read));
  }
  // The animator stops scanning at the first event that is too late, so it relies on this order.
  // The stable sort keeps events of equal time in file order.
  std::stable_sort(state.clip.events.begin(), state.clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return state;
}

}  // namespace

AnimatorController AnimatorController::FromJson(const nlohmann::json& fields) {
  AnimatorController controller;
  for (const auto& entry : fields.value("parameters", nlohmann::json::array())) {
    controller.parameters.push_back(ReadParameter(entry));
  }
  for (const auto& entry : fields.value("states", nlohmann::json::array())) {
    controller.states.push_back(ReadState(entry));
  }
  // Looks in the controller being built, so it may be called only once the states have been read.
  auto stateNamed = [&controller](const std::string& name) {
    int index = controller.StateIndex(name);
    if (index < 0) Fail("no state \"" + name + "\"");
    return index;
  };
  if (fields.contains("defaultState"))
    controller.defaultState = stateNamed(fields.at("defaultState").get<std::string>());
  for (const auto& entry : fields.value("transitions", nlohmann::json::array())) {
    AnimatorTransition transition;
    // Without the key, from keeps its default of kAnyState.
    if (entry.contains("from")) transition.from = stateNamed(entry.at("from").get<std::string>());
    transition.to = stateNamed(entry.at("to").get<std::string>());
    transition.hasExitTime = entry.value("hasExitTime", false);
    for (const auto& condition : entry.value("conditions", nlohmann::json::array())) {
      std::string name = condition.at("parameter").get<std::string>();
      int parameter = controller.ParameterIndex(name);
      if (parameter < 0) Fail("no parameter \"" + name + "\"");
      transition.conditions.push_back({parameter, ConditionMode(condition.value("mode", std::string("If"))),
                                       condition.value("threshold", 0.0f)});
    }
    controller.transitions.push_back(std::move(transition));
  }
  return controller;
}

// The first match wins, so a later parameter with a repeated name cannot be reached by name.
int AnimatorController::ParameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
