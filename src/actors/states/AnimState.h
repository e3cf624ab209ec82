// An actor state that holds one boolean animation parameter true while it is active.
#pragma once

#include <algorithm>
#include <string>

#include "actors/states/PackageState.h"
#include "engine/anim/Animator.h"

namespace rw {

// Its enter action sets the parameter, its exit action clears it; a reset of the machine runs no
// exit, so an actor's recycle routine clears the flag itself.
template <class TStateId, class TEvent>
class AnimState : public PackageState<TStateId, TEvent> {
  using Package = PackageState<TStateId, TEvent>;

 public:
  AnimState(engine::Animator* animator, std::string parameter)
      : Package([this](Package&) { view->SetBool(aniStr, true); }, {},
                [this](Package&) { view->SetBool(aniStr, false); }),
        view(animator),
        aniStr(std::move(parameter)) {}

  // The flag is set and cleared on enter and exit: a frame has nothing for it to do.
  bool HasLogic() const override {
    return this->onLogic || std::any_of(this->packageList.begin(), this->packageList.end(),
                                        [](const auto& child) { return child->HasLogic(); });
  }

  engine::Animator* view;
  std::string aniStr;
};

}  // namespace rw
