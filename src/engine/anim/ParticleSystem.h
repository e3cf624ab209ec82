#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A particle effect as the game sees it: it plays for its duration (or loops), and when it stops
// by itself it tells the behaviours of its object. The emitted particles are the renderer's affair.
// An effect that is not playing sleeps out of the frame's Update turn, and so does a looping one
// from its first frame on: it has no end to count towards.
class ParticleSystem : public Behaviour {
 public:
  ParticleSystem() { SetUpdating(false); }

  enum class StopAction { None, Disable, Destroy, Callback };

  float duration = 1;
  // Read on the frames of play: a looping effect asleep keeps looping until stopped or played again.
  bool loop = false;
  bool playOnAwake = true;
  StopAction stopAction = StopAction::None;
  Color startColor = Color::white();

  void Play();
  // Stops at once; a stop by request sends no notification.
  void Stop();
  bool isPlaying() const { return playing_; }

  void OnEnable() override;
  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  void Finish();

  bool playing_ = false;
  float time_ = 0;
};

}  // namespace engine
