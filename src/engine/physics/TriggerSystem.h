// Trigger volumes: which colliders overlap which trigger, told to the triggers' objects.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/physics/ColliderShape.h"
#include "engine/scene/FrameService.h"

namespace engine {

class Collider;

// Knows every collider that takes part (enabled, on an active object) and checks the triggers once
// a frame, as a service of the scene they are in. A trigger notices another collider of another
// object whose layer is in its `triggerLayers`: the trigger's TriggerReceivers hear OnTriggerEnter
// on the first frame of an overlap and OnTriggerExit on the first frame without it, or at once when
// either collider is disabled, deactivated or destroyed. Two colliders on one object never meet.
// A steady frame allocates nothing.
class TriggerSystem final : public FrameService {
 public:
  static TriggerSystem& Instance();

  // Called by colliders as they start and stop taking part.
  void Add(Collider* collider);
  void Remove(Collider* collider);
  // Called by a collider that became a trigger or stopped being one.
  void TriggerChanged(Collider* collider);

  void RunFrame() override;

 private:
  struct Contact {
    Collider* trigger;
    Collider* other;
    bool operator==(const Contact&) const = default;
  };
  enum class Change { Enter, Exit };
  struct Notice {
    Contact contact;
    Change change;
  };

  // Whether the trigger looks at the other collider at all: another object, of its layers.
  static bool Notices(const Collider& trigger, const Collider& other);
  const ColliderShape& ShapeOf(std::size_t index);
  static void Tell(const Notice& notice);

  std::vector<Collider*> colliders_;
  std::size_t triggerCount_ = 0;       // of the colliders taking part
  std::vector<Contact> contacts_;      // the overlaps as of the last check
  std::vector<Contact> found_;         // the check's scratch list
  std::vector<Notice> notices_;        // what the check tells, in order
  std::vector<ColliderShape> shapes_;  // by collider, as worked out in this check
  std::vector<bool> shaped_;
};

}  // namespace engine
