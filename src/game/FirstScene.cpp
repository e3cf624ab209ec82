#include "game/FirstScene.h"

#include "engine/nav/NavWorld.h"
#include "engine/nav/PathGraph.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/ui/EventSystem.h"
#include "framework/AMgr.h"
#include "framework/CrashCallBack.h"
#include "framework/FPSDisplay.h"
#include "framework/LocalAssetMgr.h"
#include "game/FrameworkHookup.h"
#include "game/Launch.h"
#include "sdk/core/QVSDKBundleBehaviour.h"

namespace rw {

void LoadFirstScene() {
  // The layer of the world-space panels: a tap on the scenery that hits none of them closes the
  // open detail card.
  engine::LayerMask::SetLayerName(kWorldUILayer, "WorldUI");
  engine::LayerMask::SetLayerName(kPeopleLayer, "People");
  InstallFrameworkHooks();
  engine::GameObject::Create("Launch")->AddComponent<Launch>();
  // The SDK bundle starts by itself from its own root object, whatever the game's start-up does.
  engine::GameObject::Create("QVSDKBundle")->AddComponent<Quenvar::Bundles::QVSDKBundleBehaviour>();
  engine::GameObject::Create("CrashCallBack")->AddComponent<CrashCallBack>();
  // Its label shows in the window only: a headless run never draws the immediate-mode layer.
  engine::GameObject::Create("FPSDisplay")->AddComponent<FPSDisplay>();
  // The path-finding graph, and its holder that rescans it for each world's scene from the meshes
  // baked beside the world templates.
  engine::NavWorld::UseBakes("Prefab/World");
  engine::GameObject* graph = engine::GameObject::Create("AMgr");
  graph->AddComponent<engine::PathGraph>();
  graph->AddComponent<AMgr>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  if (auto root = LocalAssetMgr::Instance().Load_UIPrefab("UIRootTwoD")) {
    engine::Instantiate(*root)->SetName("UIRootTwoD");
  }
  if (auto camera = LocalAssetMgr::Instance().Load_Prefab("Camera/MainCamera")) {
    engine::Instantiate(*camera)->SetName("Main Camera");
  }
}

}  // namespace rw
