/*
 * Holds a pooled effect at its creation angles and recycles its object when the particles stop.
 * Awake records the angles that LateUpdate applies again each frame.
 */
#include "framework/AutoRecycleFX.h"

#include <nlohmann/json.hpp>

#include "engine/core/SameBits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"

namespace rw {

RW_REGISTER_COMPONENT(AutoRecycleFX);

void AutoRecycleFX::Awake() { defaultAngle = transform()->eulerAngles(); }

void AutoRecycleFX::LateUpdate() {
  if (!fixedAngle) return;
  // The flag forces the first conversion, even when the angles equal the initial value of the
  // cached ones.
  if (!hasFixedRotation_ || !engine::SameBits(fixedRotationAngles_, defaultAngle)) {
    fixedRotation_ = engine::Quaternion::Euler(defaultAngle);
    fixedRotationAngles_ = defaultAngle;
    hasFixedRotation_ = true;
  }
  // Set in LateUpdate, so turns the parent made in Update are already in and get overridden.
  transform()->SetRotation(fixedRotation_);
}

void AutoRecycleFX::OnParticleSystemStopped() { ObjectPool::Instance().Recycle(gameObject(), true); }

void AutoRecycleFX::Deserialize(const nlohmann::json& fields) {
  fixedAngle = fields.value("fixedAngle", fixedAngle);
}

}  // namespace rw
