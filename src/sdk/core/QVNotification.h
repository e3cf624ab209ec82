// Notifications of the SDK bundle that any number of listeners can hear.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Quenvar::Bundles {

template <class... Args>
class QVEvent {
 public:
  // Returns the id that removes the listener again.
  int Add(std::function<void(const Args&...)> listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  bool empty() const { return listeners_.empty(); }
  // Every listener added before the call hears it, even when one of them adds or removes listeners.
  void Raise(const Args&... args) const {
    auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(const Args&...)>>> listeners_;
  int lastId_ = 0;
};

// A notification without arguments.
using QVNotification = QVEvent<>;

}  // namespace Quenvar::Bundles
