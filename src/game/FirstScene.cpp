#include "game/FirstScene.h"

#include "engine/nav/NavWorld.h"
#include "engine/nav/PathGraph.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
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
  // The frame rate shows on its own canvas in the bottom left corner, under the bottom bar's
  // buttons, where it covers nothing a player reads.
  if (auto overlay = LocalAssetMgr::Instance().Load_UIPrefab("FPSDisplay")) {
    engine::GameObject* canvas = engine::Instantiate(*overlay);
    canvas->SetName("FPSDisplay");
    FPSDisplay* display = canvas->AddComponent<FPSDisplay>();
    display->textMesh = canvas->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
  }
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
