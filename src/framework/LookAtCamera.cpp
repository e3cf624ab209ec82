#include "framework/LookAtCamera.h"

#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace rw {

RW_REGISTER_COMPONENT(LookAtCamera);

void LookAtCamera::Update() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Quaternion facing = camera->transform()->rotation();
  // Turned already: setting the same pose again would only mark everything below it as moved.
  engine::Transform* self = transform();
  if (self->rotation() != facing) self->SetRotation(facing);
}

}  // namespace rw
