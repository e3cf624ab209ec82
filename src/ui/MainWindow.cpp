#include "ui/MainWindow.h"

#include "engine/scene/ComponentRegistry.h"

namespace rw {

RW_REGISTER_COMPONENT(MainWindow);

}  // namespace rw
