#pragma once

// The engine layer as the game sees it: the game's namespace uses the engine's names directly.
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rw {
using namespace engine;
}  // namespace rw
