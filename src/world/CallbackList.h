#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rw {

// A model's callback field: the handlers its views subscribed, called in subscription order. A
// view subscribes with itself as owner when it binds the model and removes everything it added
// when it unbinds, so one view can serve each world in turn.
template <class... Args>
class CallbackList {
 public:
  using Function = std::function<void(Args...)>;

  void Add(const void* owner, Function function) {
    auto next = entries_ ? std::make_shared<Entries>(*entries_) : std::make_shared<Entries>();
    next->push_back({owner, std::move(function)});
    entries_ = std::move(next);
  }
  void Remove(const void* owner) {
    if (!entries_ || std::none_of(entries_->begin(), entries_->end(),
                                  [owner](const Entry& entry) { return entry.owner == owner; })) {
      return;
    }
    auto next = std::make_shared<Entries>(*entries_);
    std::erase_if(*next, [owner](const Entry& entry) { return entry.owner == owner; });
    entries_ = next->empty() ? nullptr : std::move(next);
  }
  bool empty() const { return !entries_; }

  // A handler may subscribe or unsubscribe while it runs, and may even drop the model: the call
  // goes over the handlers subscribed when it began, which a subscription never changes in place.
  // So a call allocates nothing, however often a model fires.
  void operator()(Args... args) const {
    if (!entries_) return;
    const std::shared_ptr<const Entries> entries = entries_;
    for (const Entry& entry : *entries) entry.function(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Function function;
  };
  using Entries = std::vector<Entry>;
  // Never empty when set; replaced whole on every change.
  std::shared_ptr<const Entries> entries_;
};

}  // namespace rw
