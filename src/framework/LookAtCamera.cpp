#include "framework/LookAtCamera.h"

#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace rw {

RW_REGISTER_COMPONENT(LookAtCamera);

void LookAtCamera::Update() {
  if (engine::Camera* camera = engine::Camera::main())
    transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace rw
