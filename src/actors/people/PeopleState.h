// The states of the ambient walker's machine.
#pragma once

namespace rw {

enum class PeopleState { None = 0, Idle = 1, Move = 2, Wait = 3, Cut = 4 };

}  // namespace rw
