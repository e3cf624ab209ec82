/*
 * Times an effect's play and carries out its stop action when the time runs out. Play resets the
 * count and joins the Update turn, Update adds up frame time, and Finish ends the run. Stop
 * bypasses Finish, which is why a requested stop triggers no stop action.
 */
#include "engine/anim/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HexColor.h"
#include "engine/scene/Scene.h"

namespace engine {

RW_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
  SetUpdating(true);
}

void ParticleSystem::Stop() {
  playing_ = false;
  time_ = 0;
  SetUpdating(false);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  // Leaves playing_ set, so a looping effect still reports that it plays while it sleeps.
  if (loop) {
    SetUpdating(false);
    return;
  }
  time_ += Time::deltaTime;
  // With a duration of 1 and frames of 0.25 s, the fourth Update finishes the effect.
  if (time_ < duration) return;
  Finish();
}

// The playing state is cleared before the action runs, so a notified behaviour that calls Play
// again restarts the effect and is not overruled here.
void ParticleSystem::Finish() {
  playing_ = false;
  SetUpdating(false);
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case StopAction::Destroy:
      GameObject::Destroy(gameObject());
      break;
    case StopAction::Callback: {
      // By index: a notified behaviour may add components to the object.
      const auto& components = gameObject()->components();
      // The count is taken first, so components added meanwhile are not notified; the second bound
      // covers a list that shrinks.
      const std::size_t count = components.size();
      for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        auto* behaviour = components[i]->As<Behaviour>();
        if (!behaviour) continue;
        Scene::Guard(behaviour, "OnParticleSystemStopped",
                     [behaviour] { behaviour->OnParticleSystemStopped(); });
      }
      break;
    }
  }
}

void ParticleSystem::Deserialize(const nlohmann::json& fields) {
  duration = fields.value("duration", duration);
  loop = fields.value("loop", loop);
  playOnAwake = fields.value("playOnAwake", playOnAwake);
  // An absent stopAction resets to None, while the fields above keep their current value.
  std::string action = fields.value("stopAction", std::string("None"));
  if (action == "None") {
    stopAction = StopAction::None;
  } else if (action == "Disable") {
    stopAction = StopAction::Disable;
  } else if (action == "Destroy") {
    stopAction = StopAction::Destroy;
  } else if (action == "Callback") {
    stopAction = StopAction::Callback;
  } else {
    // The action set before stays in force.
    Log::Error("ParticleSystem: unknown stopAction \"" + action + "\"");
  }
  if (fields.contains("startColor")) {
    std::string text = fields.at("startColor").get<std::string>();
    if (auto color = ParseHexColor(text)) {
      startColor = *color;
    } else {
      Log::Error("ParticleSystem: startColor \"" + text + "\" is no colour");
    }
  }
}

}  // namespace engine
