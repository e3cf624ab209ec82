#include "engine/scene/BehaviourList.h"

#include <algorithm>
#include <iterator>

namespace engine {

std::size_t BehaviourList::Position(const Behaviour* behaviour) const {
  auto at = std::lower_bound(items_.begin(), items_.end(), behaviour->order_,
                             [](const Behaviour* item, uint64_t order) { return item->order_ < order; });
  return static_cast<std::size_t>(std::distance(items_.begin(), at));
}

void BehaviourList::Insert(Behaviour* behaviour) {
  std::size_t at = Position(behaviour);
  if (at < items_.size() && items_[at] == behaviour) return;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), behaviour);
  // The behaviour being visited moved one place on; keep the walk on it.
  if (walking_ && static_cast<std::ptrdiff_t>(at) <= cursor_) ++cursor_;
}

void BehaviourList::Remove(Behaviour* behaviour) {
  std::size_t at = Position(behaviour);
  if (at >= items_.size() || items_[at] != behaviour) return;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
  // The next behaviour now sits at or before the walk's position: step back so it is not skipped.
  if (walking_ && static_cast<std::ptrdiff_t>(at) <= cursor_) --cursor_;
}

}  // namespace engine
