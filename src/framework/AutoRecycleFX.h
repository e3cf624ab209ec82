#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace rw {

// On a pooled particle effect: goes back to the pool when the effect stops, and with
// `fixedAngle` keeps the orientation it was created with while its parent turns.
class AutoRecycleFX : public engine::Behaviour {
 public:
  bool fixedAngle = false;
  engine::Vector3 defaultAngle{};

  void Awake() override;
  void LateUpdate() override;
  void OnParticleSystemStopped() override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  // The rotation of `defaultAngle`, worked out again only when the angles change.
  engine::Quaternion fixedRotation_{};
  engine::Vector3 fixedRotationAngles_{};
  bool hasFixedRotation_ = false;
};

}  // namespace rw
