// An actor state that holds one boolean animation parameter true while it is active.
#pragma once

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
  AnimState(engine::Animator* view, std::string aniStr)
      : Package([this](Package&) { this->view->SetBool(this->aniStr, true); }, {},
                [this](Package&) { this->view->SetBool(this->aniStr, false); }),
        view(view),
        aniStr(std::move(aniStr)) {}

  engine::Animator* view;
  std::string aniStr;
};

}  // namespace rw
