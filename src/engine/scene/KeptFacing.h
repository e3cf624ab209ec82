// Turning a transform to look along a heading, set again only when the set would change something.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SameBits.h"
#include "engine/scene/Transform.h"

namespace engine {

// Turns a transform as SetRotation(Quaternion::LookRotation(heading)) does. Along a straight
// stretch the heading, the parent and its rotation and the transform's own local rotation keep
// their bits from frame to frame: that set would then work out the local rotation it already has,
// so it is left out, and the look rotation is worked out again only for a new heading.
class KeptFacing {
 public:
  void Face(Transform& self, Vector3 heading) {
    const Transform* parent = self.parent();
    if (set_ && parent == parent_ && SameBits(heading, heading_) &&
        (parent == nullptr || SameBits(parent->rotation(), parentTurn_)) &&
        SameBits(self.localRotation(), local_))
      return;
    Set(self, heading);
  }

 private:
  void Set(Transform& self, Vector3 heading);

  // What the last set was given and what it gave: at the root the local rotation is the world
  // rotation itself, below it the parent's rotation goes into it.
  const Transform* parent_ = nullptr;
  Vector3 heading_{};
  bool set_ = false;
  Quaternion parentTurn_{};
  Quaternion local_{};
  Quaternion world_{};
};

}  // namespace engine
