/*
 * The loaders put a fixed prefix before a name, ask engine::Resources for the result and log when
 * nothing comes back, leaving the null to the caller. The file tools first pass their folder and
 * name through EditorFolder or EditorFile, which refuse paths that leave EditorFilePath, and only
 * then reach the disk through engine::LocalFiles. The two halves share no state: the loaders keep
 * atlases in atlasDic, while the tools depend on EditorFilePath.
 */
#include "framework/LocalAssetMgr.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/RelativePath.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Puts the tool's name in front, as in "LoadFile: " followed by the error.
void LogToolError(const char* tool, const std::string& error) {
  engine::Log::Error(std::string(tool) + ": " + error);
}

}  // namespace

// The folder is set on construction, so the file tools have a path even before Init, which only
// changes how it is written.
LocalAssetMgr::LocalAssetMgr() : EditorFilePath((engine::Resources::DataDirectory() / "Editor").string()) {}

void LocalAssetMgr::Init() { EditorFilePath = fs::path(EditorFilePath).make_preferred().string(); }

void LocalAssetMgr::Load_RefData(const std::string& name,
                                 const std::function<void(const TextAsset*)>& callback) {
  std::string path = basic_refdata + name;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("Failed Load_RefData from " + path);
    // The callback runs on failure too, so a caller waiting for the table gets its answer either
    // way.
    callback(nullptr);
    return;
  }
  // The asset is named by the last part of the path: "refdata/a/b" gives "b". It lives on this
  // stack frame, so the callback must not keep the pointer.
  const TextAsset asset{path.substr(path.rfind('/') + 1), std::move(*text)};
  callback(&asset);
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::Load_UI(const std::string& name) {
  // The inner brackets matter: basic_ui and "Win_" are both plain character pointers and cannot be
  // added, so one of them has to meet the std::string first.
  return LoadTemplate(basic_ui + ("Win_" + name), "Failed UIPrb_Local from ");
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::Load_UIPrefab(const std::string& name) {
  return LoadTemplate(basic_ui + ("Prefab/" + name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::Load_Prefab(const std::string& name) {
  return LoadTemplate("Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Sprite> LocalAssetMgr::Load_UISprite(const std::string& pack,
                                                                   const std::string& name) {
  // The iterator is used twice: to pick the kept atlas over a load, and further down to tell
  // whether a freshly loaded one still has to be stored.
  auto cached = atlasDic.find(pack);
  std::shared_ptr<const engine::SpriteAtlas> atlas =
      cached != atlasDic.end() ? cached->second : engine::Resources::LoadSpriteAtlas("Atlas/" + pack);
  if (!atlas) {
    engine::Log::Error("Load_UISprite: spriteAtlas = " + pack + ", failed!");
    return nullptr;
  }
  // Only an atlas that loaded is kept, so a pack that failed is tried, and logged, again on the
  // next call.
  if (cached == atlasDic.end()) atlasDic.emplace(pack, atlas);
  std::shared_ptr<const engine::Sprite> sprite = atlas->GetSprite(name);
  // A missing sprite is logged and returned as null, while its atlas stays in atlasDic for other
  // names.
  if (!sprite) engine::Log::Error("Load_UISprite: sprite = " + name + ", failed!");
  return sprite;
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) {
  std::string path = basic_music + name;
  std::shared_ptr<const engine::AudioClip> clip = engine::Resources::LoadAudioClip(path);
  if (!clip) engine::Log::Error("Failed Load_Music from " + path);
  return clip;
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::Load_Avatar(const std::string& name) {
  return LoadTemplate("Atlas/Avatar/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::Load_Anim(const std::string& name) {
  return LoadTemplate("Atlas/Anim/" + name, "Failed Load_Anim from ");
}

void LocalAssetMgr::Load_Scene(const std::string& name) {
  engine::Log::Warning("Load_Scene : " + name);
  engine::LoadScene(name);
}

// The failure text is joined directly to the path, so it has to end with a space.
std::shared_ptr<const engine::SceneTemplate> LocalAssetMgr::LoadTemplate(const std::string& path,
                                                                         const char* failure) {
  std::shared_ptr<const engine::SceneTemplate> loaded = engine::Resources::LoadTemplate(path);
  if (!loaded) engine::Log::Error(failure + path);
  return loaded;
}

void LocalAssetMgr::CreateOrOpenFile(const std::string& name, const std::string& info) {
  // The empty folder stands for EditorFilePath itself, and the name is checked with its extension
  // already added.
  std::optional<fs::path> file = EditorFile("CreateOrOpenFile", {}, name + ".dp");
  if (!file) return;
  std::string error;
  // When the folder cannot be made, the write is not tried, so the error logged belongs to the
  // step that failed.
  if (!engine::LocalFiles::CreateFolder(EditorFilePath, error) ||
      !engine::LocalFiles::WriteFile(*file, info, error)) {
    LogToolError("CreateOrOpenFile", error);
  }
}

void LocalAssetMgr::CreatPng(const std::string& name, const engine::Texture2D& texture) {
  std::optional<fs::path> file = EditorFile("CreatPng", {}, name + ".png");
  if (!file) return;
  std::string png = texture.EncodeToPNG();
  std::string error;
  // An empty encoding is reported instead of being written out as a file of no bytes.
  if (png.empty()) {
    LogToolError("CreatPng", file->string() + ": the texture has no pixels to encode");
  } else if (!engine::LocalFiles::WriteFile(*file, png, error)) {
    LogToolError("CreatPng", error);
  }
}

void LocalAssetMgr::LoadFile(const std::string& filePath, const std::string& name,
                             const std::function<void(const std::string&)>& callback) {
  std::optional<fs::path> file = EditorFile("LoadFile", filePath, name + ".dp");
  if (!file) return;
  std::string error;
  std::optional<std::string> text = engine::LocalFiles::ReadFile(*file, error);
  if (!text) {
    LogToolError("LoadFile", error);
    return;
  }
  if (text->empty()) {
    engine::Log::Warning("line is null");
    return;
  }
  // Without a line break find returns npos and substr takes the whole text. A file that starts
  // with a line break passes an empty line to the callback.
  std::string line = text->substr(0, text->find('\n'));
  // Files with Windows line ends leave a carriage return behind: "12\r\n" is passed on as "12".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  callback(line);
}

void LocalAssetMgr::LoadPng(const std::string& filePath, const std::string& name,
                            const std::function<void(const engine::Texture2D&)>& callback) {
  // Here the name carries its own extension, where LoadFile adds ".dp", since more than one
  // picture format can be read.
  std::optional<fs::path> file = EditorFile("LoadPng", filePath, name);
  if (!file) return;
  std::string error;
  std::optional<std::string> bytes = engine::LocalFiles::ReadFile(*file, error);
  if (!bytes) {
    LogToolError("LoadPng", error);
    return;
  }
  std::optional<engine::Texture2D> texture = engine::Texture2D::LoadImage(*bytes, error);
  if (!texture) {
    // The decoder is given only the bytes, so the file's path is added to the message here.
    LogToolError("LoadPng", file->string() + ": no picture: " + error);
    return;
  }
  // The texture is a local, so a callback that needs it later has to copy it.
  callback(*texture);
}

std::vector<fs::path> LocalAssetMgr::GetAllDP(const std::string& path, engine::SearchOption searchOption) {
  std::optional<fs::path> folder = EditorFolder("GetAllDP", path);
  if (!folder) return {};
  return ListEditorFiles("GetAllDP", *folder, ".dp", searchOption);
}

std::vector<fs::path> LocalAssetMgr::GetAllPng(const std::string& path, engine::SearchOption searchOption) {
  std::optional<fs::path> folder = EditorFolder("GetAllPng", path);
  if (!folder) return {};
  // The two listings fail separately: if one does, it is logged and the files of the other are
  // still returned.
  std::vector<fs::path> files = ListEditorFiles("GetAllPng", *folder, ".png", searchOption);
  std::vector<fs::path> jpgs = ListEditorFiles("GetAllPng", *folder, ".jpg", searchOption);
  files.insert(files.end(), jpgs.begin(), jpgs.end());
  return files;
}

std::optional<fs::path> LocalAssetMgr::EditorFolder(const char* tool, const std::string& folder) const {
  // The empty folder is settled before the check, so StaysInside is asked only about real input.
  if (folder.empty()) return fs::path(EditorFilePath);
  if (!engine::StaysInside(folder)) {
    LogToolError(tool, "refused folder \"" + folder + "\": it must stay inside " + EditorFilePath);
    return std::nullopt;
  }
  return fs::path(EditorFilePath) / folder;
}

std::optional<fs::path> LocalAssetMgr::EditorFile(const char* tool, const std::string& folder,
                                                  const std::string& name) const {
  std::optional<fs::path> parent = EditorFolder(tool, folder);
  if (!parent) return std::nullopt;
  // Folder and name are checked one by one, so "../x" is refused even with folder "a", where the
  // joined path would still lie below EditorFilePath.
  if (!engine::StaysInside(name)) {
    LogToolError(tool, "refused name \"" + name + "\": it must stay inside " + EditorFilePath);
    return std::nullopt;
  }
  return *parent / name;
}

std::vector<fs::path> LocalAssetMgr::ListEditorFiles(const char* tool, const fs::path& folder,
                                                     const char* extension, engine::SearchOption option) {
  std::string error;
  std::optional<std::vector<fs::path>> files;
  if (engine::LocalFiles::CreateFolder(folder, error)) {
    files = engine::LocalFiles::ListFiles(folder, extension, option, error);
  }
  // Still unset if the folder could not be made or the listing failed, so both cases share this
  // one log. The caller gets an empty list, the same as for a folder without matching files.
  if (!files) {
    LogToolError(tool, error);
    return {};
  }
  // Moves the list out of the optional; a plain return of *files would copy it.
  return std::move(*files);
}

}  // namespace rw
