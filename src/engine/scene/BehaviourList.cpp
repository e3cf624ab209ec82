#include "engine/scene/BehaviourList.h"

#include <algorithm>
#include <iterator>

namespace engine {

std::size_t BehaviourList::Position(uint64_t order) const {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                             [](const Entry& entry, uint64_t value) { return entry.order < value; });
  return static_cast<std::size_t>(std::distance(entries_.begin(), at));
}

void BehaviourList::Insert(Behaviour* behaviour, Behaviour::StepCall step) {
  const uint64_t order = behaviour->order_;
  if (!walking_) {
    joining_.push_back({order, behaviour, step});
    return;
  }
  // During a walk the behaviour takes its place at once, so that a walk not yet past it calls it.
  const std::size_t at = Position(order);
  if (at < entries_.size() && entries_[at].order == order) {
    if (!entries_[at].behaviour) --holes_;
    entries_[at].behaviour = behaviour;
    entries_[at].step = step;
    return;
  }
  // The entry being visited may move; keep the walk on it.
  const auto visited = at_ - entries_.begin();
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), {order, behaviour, step});
  at_ = entries_.begin() + visited + (static_cast<std::ptrdiff_t>(at) <= visited ? 1 : 0);
}

void BehaviourList::Remove(Behaviour* behaviour) {
  const uint64_t order = behaviour->order_;
  const std::size_t at = Position(order);
  if (at < entries_.size() && entries_[at].order == order && entries_[at].behaviour) {
    entries_[at].behaviour = nullptr;
    ++holes_;
    return;
  }
  // Not in its place (or only its hole is): it is waiting to join.
  auto waiting = std::find_if(joining_.begin(), joining_.end(),
                              [behaviour](const Entry& entry) { return entry.behaviour == behaviour; });
  if (waiting == joining_.end()) return;
  *waiting = joining_.back();
  joining_.pop_back();
}

void BehaviourList::Settle() {
  if (joining_.empty()) {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.behaviour; });
    holes_ = 0;
    return;
  }
  auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
  std::sort(joining_.begin(), joining_.end(), byOrder);
  merged_.clear();
  merged_.reserve(entries_.size() + joining_.size());
  auto next = joining_.begin();
  for (const Entry& entry : entries_) {
    for (; next != joining_.end() && next->order < entry.order; ++next) merged_.push_back(*next);
    // A behaviour that left and came back fills its own hole.
    if (next != joining_.end() && next->order == entry.order) {
      merged_.push_back(*next++);
      continue;
    }
    if (entry.behaviour) merged_.push_back(entry);
  }
  merged_.insert(merged_.end(), next, joining_.end());
  entries_.swap(merged_);
  joining_.clear();
  holes_ = 0;
}

}  // namespace engine
