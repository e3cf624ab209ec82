// The generic actor state: optional enter, per-frame and exit actions, then its child states.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/fsm/StateBase.h"

namespace rw {

// A state of an actor machine over state ids TStateId and events TEvent. Each step runs the
// state's own action, then the same step of every child in list order (exit too, not reversed).
// It never delays its exit. Whether any child has a per-frame step is read as the state is
// entered, as a machine reads it of its states, so that children with none cost a frame nothing.
template <class TStateId, class TEvent>
class PackageState : public engine::fsm::StateBase<TEvent> {
 public:
  using Action = std::function<void(PackageState&)>;

  PackageState() = default;
  PackageState(Action enter, Action logic, Action exit)
      : onLogic(std::move(logic)), onEnter(std::move(enter)), onExit(std::move(exit)) {}

  // Appends a child; returns this state so that calls chain.
  PackageState& SetPackageState(std::unique_ptr<PackageState> child) {
    packageList.push_back(std::move(child));
    return *this;
  }

  void OnEnter() override {
    if (onEnter) onEnter(*this);
    childLogic_ = false;
    for (auto& child : packageList) {
      child->OnEnter();
      childLogic_ = childLogic_ || child->HasLogic();
    }
  }
  void OnLogic() override {
    if (onLogic) onLogic(*this);
    if (!childLogic_) return;
    for (auto& child : packageList) child->OnLogic();
  }
  void OnExit() override {
    if (onExit) onExit(*this);
    for (auto& child : packageList) child->OnExit();
  }

  // What a frame reads comes first.
 protected:
  // Some child has a per-frame step; until the first enter every child is stepped.
  bool childLogic_ = true;

 public:
  Action onLogic;
  std::vector<std::unique_ptr<PackageState>> packageList;
  Action onEnter;
  Action onExit;
};

}  // namespace rw
