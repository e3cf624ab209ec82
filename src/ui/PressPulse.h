// The press pulse of a button after a successful upgrade or collect.
#pragma once

#include "engine/scene/Transform.h"

namespace rw {

// Stops whatever tweens the button, then scales it to 0.8 and back to 1, 0.05 s each way.
void PressPulse(engine::Transform* button);

}  // namespace rw
