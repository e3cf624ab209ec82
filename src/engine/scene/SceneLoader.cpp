/*
 * Swaps the loaded objects for a fresh copy of a named scene template.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateInstantiator.h"

namespace engine {

bool LoadScene(const std::string& name) {
  std::string path = kScenePath + name;
  auto source = Resources::LoadTemplate(path);
  if (!source) {
    Log::Error("Scene '" + name + "' couldn't be loaded: there is no scene template " + path);
    return false;
  }
  Scene::Current().UnloadObjects();
  // With an active root, Awake has already run under the "(Clone)" name when the root gets its
  // scene name.
  Instantiate(*source)->SetName(name);
  return true;
}

}  // namespace engine
