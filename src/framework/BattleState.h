#pragma once

namespace rw {

// The phase of play; this game goes from Wait to Game when play starts.
enum class BattleState { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };

}  // namespace rw
