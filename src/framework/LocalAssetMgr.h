#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/files/LocalFiles.h"
#include "engine/image/SpriteAtlas.h"
#include "engine/image/Texture2D.h"
#include "engine/scene/SceneTemplate.h"
#include "framework/Singleton.h"
#include "framework/TextAsset.h"

namespace rw {

// Turns a resource kind and a name into a path under the shipped resources, loads it and logs a
// failure; the caller decides what to do without the resource. Beside the loaders stand the file
// tools of the designers' editor, which the game itself does not call.
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr const char* basic_ui = "ui/";
  static constexpr const char* basic_refdata = "refdata/";
  static constexpr const char* basic_music = "Sound/";

  // The folder of the file tools: "Editor" in the shipped resources' folder.
  std::string EditorFilePath;
  // The atlases loaded so far, by name; kept for the whole run.
  std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>, std::less<>> atlasDic;

  LocalAssetMgr();
  // Writes EditorFilePath with the platform's own folder separator.
  void Init();
  void Clear() {}

  // Passes the table text "refdata/<name>" to `callback` at once, or nullptr when it is missing.
  void Load_RefData(const std::string& name, const std::function<void(const TextAsset*)>& callback);
  // The window template "ui/Win_<name>".
  std::shared_ptr<const engine::SceneTemplate> Load_UI(const std::string& name);
  // The screen-part template "ui/Prefab/<name>".
  std::shared_ptr<const engine::SceneTemplate> Load_UIPrefab(const std::string& name);
  // The world-object template "Prefab/<name>", where the name may start with a folder.
  std::shared_ptr<const engine::SceneTemplate> Load_Prefab(const std::string& name);
  // The sprite `name` of the atlas "Atlas/<pack>", or null; each atlas is read once and kept.
  std::shared_ptr<const engine::Sprite> Load_UISprite(const std::string& pack, const std::string& name);
  // The sound "Sound/<name>".
  std::shared_ptr<const engine::AudioClip> Load_Music(const std::string& name);
  // The templates "Atlas/Avatar/<name>" and "Atlas/Anim/<name>".
  std::shared_ptr<const engine::SceneTemplate> Load_Avatar(const std::string& name);
  std::shared_ptr<const engine::SceneTemplate> Load_Anim(const std::string& name);
  // Logs the warning "Load_Scene : <name>" and loads that scene in place of the current one.
  void Load_Scene(const std::string& name);

  // File tools. Every name and folder is taken below EditorFilePath and refused, with a log, when it
  // is absolute or steps up with ".."; an empty folder is EditorFilePath itself. A file error is
  // logged and the tool returns without a result (a callback is not called).
  //
  // Writes `info` to "<name>.dp", making EditorFilePath when it is missing.
  void CreateOrOpenFile(const std::string& name, const std::string& info);
  // Writes `texture` as PNG to "<name>.png".
  void CreatPng(const std::string& name, const engine::Texture2D& texture);
  // Passes the first line of "<filePath>/<name>.dp" to `callback`; an empty file logs "line is null".
  void LoadFile(const std::string& filePath, const std::string& name,
                const std::function<void(const std::string&)>& callback);
  // Passes the picture (PNG or JPEG) in "<filePath>/<name>" to `callback`.
  void LoadPng(const std::string& filePath, const std::string& name,
               const std::function<void(const engine::Texture2D&)>& callback);
  // The "*.dp" files of a folder; the "*.png" files of a folder followed by its "*.jpg" files. Both
  // make the folder when it is missing.
  std::vector<std::filesystem::path> GetAllDP(const std::string& path, engine::SearchOption searchOption);
  std::vector<std::filesystem::path> GetAllPng(const std::string& path, engine::SearchOption searchOption);

 private:
  static std::shared_ptr<const engine::SceneTemplate> LoadTemplate(const std::string& path,
                                                                   const char* failure);
  // EditorFilePath/folder/name, or nullopt after logging why `tool` refuses it.
  std::optional<std::filesystem::path> EditorFile(const char* tool, const std::string& folder,
                                                  const std::string& name) const;
  std::optional<std::filesystem::path> EditorFolder(const char* tool, const std::string& folder) const;
  // The files of `extension` in `folder`, which is made when it is missing.
  std::vector<std::filesystem::path> ListEditorFiles(const char* tool, const std::filesystem::path& folder,
                                                     const char* extension, engine::SearchOption option);
};

}  // namespace rw
