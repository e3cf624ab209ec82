#include "engine/ui/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

RW_REGISTER_COMPONENT(RectMask2D);

}  // namespace engine
