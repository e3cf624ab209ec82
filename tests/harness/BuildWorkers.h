// Lets a test drive the construction messages itself, without the build workers of the scene.
#pragma once

namespace rw::test {

// The workers of the current world go back to the pool, giving back what they reserved, and none
// comes for a floor bought afterwards, until the game boots again.
void DismissBuildWorkers();

}  // namespace rw::test
