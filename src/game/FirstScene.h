#pragma once

namespace rw {

// The layer index of the world-space panels ("WorldUI"); world templates give their panels this layer.
inline constexpr int kWorldUILayer = 8;
// The layer of the people and vehicles that walk the scene ("People"); doors open for it.
inline constexpr int kPeopleLayer = 9;

// Installs the framework's hooks and places the objects the game's first scene carries: the start-up
// object `Launch`, the crash hook, the event system, the screen root `UIRootTwoD` with its canvases
// and the main camera.
void LoadFirstScene();

}  // namespace rw
