/*
 * Passes a service's destruction and its idle changes on to the scene it is hooked on, if any.
 */
#include "engine/scene/FrameService.h"

#include "engine/scene/Scene.h"

namespace engine {

FrameService::~FrameService() {
  if (scene_) scene_->RemoveFrameService(this);
}

void FrameService::SetIdle(bool idle) {
  if (idle_ == idle) return;
  idle_ = idle;
  if (scene_) scene_->SetServiceIdle(this, idle);
}

}  // namespace engine
