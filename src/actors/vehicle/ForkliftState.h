// The states of a forklift's root machine and of its two nested machines.
#pragma once

namespace rw {

enum class ForkliftState { Lock, Idle, Take, Submit };

enum class ForkliftTakeState { None, MoveToWait, Wait, Take, WaitTake, TakeFinish };

enum class ForkliftSubmitState { None, CheckTarget, WaitTarget, MoveToSubmit, Submit, WaitSubmit };

}  // namespace rw
