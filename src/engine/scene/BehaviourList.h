// The behaviours that take one frame step, in the order they joined the scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

// A list the frame driver walks once a frame. Behaviours may join and leave while it is being
// walked: one that joins behind the walk's position is reached in the same walk, one that leaves is
// not called again, and no behaviour is called twice.
//
// Joining and leaving cost a binary search however many behaviours change at once: a leaver leaves
// a hole, joiners outside a walk wait in an unsorted side list, and both are settled in one pass
// before the next walk.
class BehaviourList {
 public:
  void Insert(Behaviour* behaviour);
  void Remove(Behaviour* behaviour);

  // Calls `visit` on each behaviour in order, stopping at the first that joined the scene at or
  // after `orderBound`.
  template <class Visit>
  void ForEach(Visit&& visit, uint64_t orderBound = std::numeric_limits<uint64_t>::max()) {
    Settle();
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      const Entry entry = entries_[cursor_];
      if (entry.order >= orderBound) break;
      if (entry.behaviour) visit(entry.behaviour);
    }
    walking_ = false;
  }

 private:
  struct Entry {
    uint64_t order;
    Behaviour* behaviour;  // null: a hole left by a behaviour that left
  };

  // The first entry whose order is not below `order`.
  std::size_t Position(uint64_t order) const;
  // Merges the waiting joiners in and closes the holes.
  void Settle();

  std::vector<Entry> entries_;
  std::vector<Entry> joining_;
  std::vector<Entry> merged_;  // kept between settles, so that settling allocates nothing
  std::size_t holes_ = 0;
  // The index of the entry being visited while a walk is under way (walks do not nest).
  std::size_t cursor_ = 0;
  bool walking_ = false;
};

}  // namespace engine
