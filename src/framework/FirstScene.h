#pragma once

namespace rw {

// Places the objects the game's first scene carries: the start-up object `Launch`.
void LoadFirstScene();

}  // namespace rw
