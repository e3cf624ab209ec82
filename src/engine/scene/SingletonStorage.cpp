/*
 * Keeps the reset functions of the singletons and the listener told when one is asked for.
 */
#include "engine/scene/SingletonStorage.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

SingletonRegistry::InstanceListener& Listener() {
  static SingletonRegistry::InstanceListener listener;
  return listener;
}

}  // namespace

void SingletonRegistry::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAll() {
  // A destructor may touch another singleton and create it again: repeat until none is left.
  while (!Resets().empty()) {
    // Moved out before the resets run, so a Register call made by one joins the next round instead
    // of changing the list being walked.
    auto resets = std::move(Resets());
    Resets().clear();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
  }
}

void SingletonRegistry::SetInstanceListener(InstanceListener listener) {
  Listener() = std::move(listener);
  // Asked tests this flag first, because calling an empty std::function throws.
  listening_ = static_cast<bool>(Listener());
}

void SingletonRegistry::NotifyAsked(const std::string& typeName) { Listener()(typeName); }

}  // namespace engine
