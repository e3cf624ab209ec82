#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Listener ids are unique across every UIEvent of the run, so an id names one listener wherever
// it was added.
int NextUIEventListenerId();

// A list of listeners called in the order they were added: a button's click, a trigger entry, a
// scroll view's movement. Listeners added while the event is being invoked wait for the next
// invocation; listeners removed meanwhile are not called. A listener that throws is logged and
// the others still run.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // The id to remove the listener with (never 0).
  int AddListener(Listener listener) {
    int id = NextUIEventListenerId();
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  // False when no listener has that id.
  bool RemoveListener(int id) {
    return std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; }) > 0;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    std::vector<int> ids;
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
      auto it = std::find_if(listeners_.begin(), listeners_.end(),
                             [id](const auto& entry) { return entry.first == id; });
      if (it == listeners_.end() || !it->second) continue;
      Listener listener = it->second;  // the listener may remove itself while it runs
      try {
        listener(args...);
      } catch (const std::exception& e) {
        Log::Exception(std::string("UIEvent listener: ") + e.what());
      } catch (...) {
        Log::Exception("UIEvent listener: unknown exception");
      }
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace engine
