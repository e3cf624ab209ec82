#pragma once

#include "types/EnumNames.h"

namespace rw {

// The life cycle of every unlockable item: offered, paid and being built, built, open.
enum class UnlockState { Lock = 0, WaitUnlock = 1, WaitCount = 2, CountFinish = 3, Unlock = 4 };

template <>
struct EnumTraits<UnlockState> {
  static constexpr EnumMember<UnlockState> members[] = {{UnlockState::Lock, "Lock"},
                                                        {UnlockState::WaitUnlock, "WaitUnlock"},
                                                        {UnlockState::WaitCount, "WaitCount"},
                                                        {UnlockState::CountFinish, "CountFinish"},
                                                        {UnlockState::Unlock, "Unlock"}};
};

}  // namespace rw
