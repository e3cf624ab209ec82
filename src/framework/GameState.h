#pragma once

namespace rw {

// The game's top-level states; each has its window. This game runs Loading at start-up, then Main.
enum class GameState { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };

}  // namespace rw
