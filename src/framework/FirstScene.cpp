#include "framework/FirstScene.h"

#include "engine/scene/GameObject.h"
#include "framework/Launch.h"

namespace rw {

void LoadFirstScene() { engine::GameObject::Create("Launch")->AddComponent<Launch>(); }

}  // namespace rw
