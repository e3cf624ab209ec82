/*
 * Applies a heading to a transform and records the inputs and the resulting local rotation for
 * Face to compare.
 */
#include "engine/scene/KeptFacing.h"

namespace engine {

void KeptFacing::Set(Transform& self, Vector3 heading) {
  if (!set_ || !SameBits(heading, heading_)) {
    heading_ = heading;
    world_ = Quaternion::LookRotation(heading);
  }
  self.SetRotation(world_);
  set_ = true;
  parent_ = self.parent();
  if (parent_ != nullptr) parentTurn_ = parent_->rotation();
  local_ = self.localRotation();
}

}  // namespace engine
