/*
 * Creates one object for each of two components, Launch first and CrashCallBack after it.
 */
#include "framework/FirstScene.h"

#include "engine/scene/GameObject.h"
#include "framework/CrashCallBack.h"
#include "framework/Launch.h"

namespace rw {

void LoadFirstScene() {
  engine::GameObject::Create("Launch")->AddComponent<Launch>();
  engine::GameObject::Create("CrashCallBack")->AddComponent<CrashCallBack>();
}

}  // namespace rw
