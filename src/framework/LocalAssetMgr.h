#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneTemplate.h"
#include "framework/Singleton.h"
#include "framework/TextAsset.h"

namespace rw {

// Turns a resource kind and a name into a path under the shipped resources, loads it and logs a
// failure; the caller decides what to do without the resource.
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr const char* basic_ui = "ui/";
  static constexpr const char* basic_refdata = "refdata/";
  static constexpr const char* basic_music = "Sound/";

  // Passes the table text "refdata/<name>" to `callback` at once, or nullptr when it is missing.
  void Load_RefData(const std::string& name, const std::function<void(const TextAsset*)>& callback);
  // The window template "ui/Win_<name>".
  std::shared_ptr<const engine::SceneTemplate> Load_UI(const std::string& name);
  // The screen-part template "ui/Prefab/<name>".
  std::shared_ptr<const engine::SceneTemplate> Load_UIPrefab(const std::string& name);
  // The world-object template "Prefab/<name>", where the name may start with a folder.
  std::shared_ptr<const engine::SceneTemplate> Load_Prefab(const std::string& name);
  // The sound "Sound/<name>".
  std::shared_ptr<const engine::AudioClip> Load_Music(const std::string& name);

 private:
  static std::shared_ptr<const engine::SceneTemplate> LoadTemplate(const std::string& path,
                                                                   const char* failure);
};

}  // namespace rw
