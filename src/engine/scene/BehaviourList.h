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
// before the next walk, holes alone only once they are a fair share of the list.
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
    if (!joining_.empty() || holes_ * kHoleShare > entries_.size()) Settle();
    walking_ = true;
    // The end is read again after every visit, which may add entries.
    for (at_ = entries_.begin(); at_ != entries_.end(); ++at_) {
      if (stop(*at_)) break;
      if (Behaviour* behaviour = at_->behaviour) visit(behaviour, at_->step);
    }
    walking_ = false;
  }

  // Holes are closed once they are more than one entry in this many: until then a walk passing
  // them costs less than closing them.
  static constexpr std::size_t kHoleShare = 4;

  // The first entry whose order is not below `order`.
  std::size_t Position(uint64_t order) const;
  // Merges the waiting joiners in and closes the holes.
  void Settle();

  std::vector<Entry> entries_;
  std::vector<Entry> joining_;
  std::vector<Entry> merged_;  // kept between settles, so that settling allocates nothing
  std::size_t holes_ = 0;
  // The entry being visited while a walk is under way (walks do not nest).
  std::vector<Entry>::iterator at_;
  bool walking_ = false;
};

}  // namespace engine
