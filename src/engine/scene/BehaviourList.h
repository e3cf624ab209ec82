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
class BehaviourList {
 public:
  void Insert(Behaviour* behaviour);
  void Remove(Behaviour* behaviour);
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }

  // Calls `visit` on each behaviour in order, stopping at the first that joined the scene at or
  // after `orderBound`.
  template <class Visit>
  void ForEach(Visit&& visit, uint64_t orderBound = std::numeric_limits<uint64_t>::max()) {
    walking_ = true;
    for (cursor_ = 0; cursor_ < static_cast<std::ptrdiff_t>(items_.size()); ++cursor_) {
      Behaviour* behaviour = items_[static_cast<std::size_t>(cursor_)];
      if (behaviour->order_ >= orderBound) break;
      visit(behaviour);
    }
    walking_ = false;
  }

 private:
  std::size_t Position(const Behaviour* behaviour) const;

  std::vector<Behaviour*> items_;
  // The index of the behaviour being visited while a walk is under way (walks do not nest).
  std::ptrdiff_t cursor_ = 0;
  bool walking_ = false;
};

}  // namespace engine
