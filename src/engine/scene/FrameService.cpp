#include "engine/scene/FrameService.h"

#include "engine/scene/Scene.h"

namespace engine {

FrameService::~FrameService() {
  if (scene_) scene_->RemoveFrameService(this);
}

}  // namespace engine
