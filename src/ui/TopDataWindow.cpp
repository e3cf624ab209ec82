#include "ui/TopDataWindow.h"

#include "engine/scene/ComponentRegistry.h"

namespace rw {

RW_REGISTER_COMPONENT(TopDataWindow);

}  // namespace rw
