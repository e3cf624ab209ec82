#pragma once

namespace rw {

// What the top data window's scene fade covers: the next world, the last world, or the world reset.
enum class DarkType { Next = 0, Last = 1, Reset = 2 };

}  // namespace rw
