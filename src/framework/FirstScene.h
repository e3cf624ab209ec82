#pragma once

namespace rw {

// Places the objects the game's first scene carries: the start-up object `Launch` and the crash hook.
void LoadFirstScene();

}  // namespace rw
