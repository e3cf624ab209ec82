#include "framework/LocalAssetMgr.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace rw {

void LocalAssetMgr::Load_RefData(const std::string& name,
                                 const std::function<void(const TextAsset*)>& callback) {
  std::string path = basic_refdata + name;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("Failed Load_RefData from " + path);
    callback(nullptr);
    return;
  }
  const TextAsset asset{path.substr(path.rfind('/') + 1), std::move(*text)};
  callback(&asset);
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::Load_UI(const std::string& name) {
  return LoadTemplate(basic_ui + ("Win_" + name), "Failed UIPrb_Local from ");
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::Load_UIPrefab(const std::string& name) {
  return LoadTemplate(basic_ui + ("Prefab/" + name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::Load_Prefab(const std::string& name) {
  return LoadTemplate("Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) {
  std::string path = basic_music + name;
  std::shared_ptr<const engine::AudioClip> clip = engine::Resources::LoadAudioClip(path);
  if (!clip) engine::Log::Error("Failed Load_Music from " + path);
  return clip;
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::LoadTemplate(const std::string& path,
                                                                         const char* failure) {
  std::shared_ptr<const engine::SceneTemplate> loaded = engine::Resources::LoadTemplate(path);
  if (!loaded) engine::Log::Error(failure + path);
  return loaded;
}

}  // namespace rw
