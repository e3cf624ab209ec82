// The behaviours that take one frame step, in the order they joined the scene.
#pragma once

#include <cstddef>
#include <cstdint>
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
//
// Each entry holds the behaviour's step as a plain function of its class, so that a walk calls it
// without a read of the behaviour itself.
class BehaviourList {
 public:
  // `step` is what a walk of a step list calls for the behaviour.
  void Insert(Behaviour* behaviour, Behaviour::StepCall step = nullptr);
  void Remove(Behaviour* behaviour);

  // Calls `visit(behaviour, step)` on each behaviour in order.
  template <class Visit>
  void ForEach(Visit&& visit) {
    Walk(visit, [](const Entry&) { return false; });
  }
  // The same, stopping at the first behaviour that joined the scene at or after `orderBound`.
  template <class Visit>
  void ForEachBefore(uint64_t orderBound, Visit&& visit) {
    Walk(visit, [orderBound](const Entry& entry) { return entry.order >= orderBound; });
  }

 private:
  struct Entry {
    uint64_t order;
    Behaviour* behaviour;  // null: a hole left by a behaviour that left
    Behaviour::StepCall step;
  };

  template <class Visit, class Stop>
  void Walk(Visit& visit, Stop stop) {
    Settle();
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      const Entry& entry = entries_[cursor_];
      if (stop(entry)) break;
      // Read before the visit, which may move the entries.
      Behaviour* behaviour = entry.behaviour;
      if (behaviour) visit(behaviour, entry.step);
    }
    walking_ = false;
  }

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
