#pragma once

#include <functional>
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

  void Add(const void* owner, Function function) { entries_.push_back({owner, std::move(function)}); }
  void Remove(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& entry) { return entry.owner == owner; });
  }
  bool empty() const { return entries_.empty(); }

  // A handler may subscribe or unsubscribe while it runs: the call goes over a copy.
  void operator()(Args... args) const {
    if (entries_.empty()) return;
    std::vector<Entry> entries = entries_;
    for (const Entry& entry : entries) entry.function(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Function function;
  };
  std::vector<Entry> entries_;
};

}  // namespace rw
