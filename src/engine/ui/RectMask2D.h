#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Clips its object's children to its rectangle, like Mask, without needing a graphic of its own
// (the usual viewport of a scroll view).
class RectMask2D : public Behaviour {};

}  // namespace engine
