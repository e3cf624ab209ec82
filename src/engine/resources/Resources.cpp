/*
 * Turns a relative path into a loaded resource. Each loader first has Admits check the path, then
 * looks for a file or folder on disk and parses what it reads. Templates and audio clips are
 * cached under a normalised path in one process-wide state; text and atlases are read afresh on
 * each call. A cache entry is made only after a load has fully succeeded, so a file that was
 * missing or broken can be repaired and loaded later.
 */
#include "engine/resources/Resources.h"

#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"
#include "engine/files/LocalFiles.h"
#include "engine/image/SpriteAtlas.h"
#include "engine/image/Texture2D.h"
#include "engine/resources/RelativePath.h"
#include "engine/scene/SceneTemplate.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ResourceState {
  fs::path dataDirectory;
  std::map<std::string, std::shared_ptr<const SceneTemplate>, std::less<>> templates;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> audioClips;
};

// Built on first use, so it is ready even for calls made during static initialisation. The maps
// have no lock, so calls that touch them must not overlap between threads.
ResourceState& State() {
  static ResourceState state;
  return state;
}

// One cache entry per file, however the path was spelled ("Prefab/./Tree" is "Prefab/Tree").
std::string CacheKey(std::string_view path) {
  return fs::path(std::string(path)).lexically_normal().generic_string();
}

}  // namespace

void Resources::SetDataDirectory(const fs::path& directory) {
  ResourceState& state = State();
  // Setting the same directory again keeps the caches. For a different one they must go, because
  // the keys are relative and would return the old directory's files.
  if (state.dataDirectory == directory) return;
  state.dataDirectory = directory;
  state.templates.clear();
  state.audioClips.clear();
}

const fs::path& Resources::DataDirectory() { return State().dataDirectory; }

// Runs before the cache lookup too, so a refused path is logged on every call.
bool Resources::Admits(std::string_view path) {
  if (!StaysInside(path)) {
    Log::Error("Resources: refused path \"" + std::string(path) +
               "\": it must stay inside the data directory");
    return false;
  }
  if (State().dataDirectory.empty()) {
    Log::Error("Resources: no data directory set to load \"" + std::string(path) + "\" from");
    return false;
  }
  return true;
}

std::optional<fs::path> Resources::Find(std::string_view path,
                                        std::initializer_list<std::string_view> extensions) {
  for (std::string_view extension : extensions) {
    // The extension is appended, not substituted, so "Item.v2" with ".json" becomes
    // "Item.v2.json".
    fs::path candidate = State().dataDirectory / (std::string(path) + std::string(extension));
    std::error_code error;
    // With the error code passed in, a path that cannot be examined counts as missing and does not
    // throw.
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
  std::string error;
  std::optional<std::string> bytes = LocalFiles::ReadFile(file, error);
  if (!bytes) Log::Error("Resources: cannot read " + error);
  return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (!Admits(path)) return std::nullopt;
  // The order is the priority: with both "Item.txt" and "Item.json" present, "Item" loads the
  // first. The exact name is tried last.
  std::optional<fs::path> file = Find(path, {".txt", ".json", ".bytes", ""});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::shared_ptr<const SceneTemplate> Resources::LoadTemplate(std::string_view path) {
  if (!Admits(path)) return nullptr;
  std::string key = CacheKey(path);
  auto& templates = State().templates;
  if (auto it = templates.find(key); it != templates.end()) return it->second;

  std::optional<fs::path> file = Find(path, {".json"});
  if (!file) return nullptr;
  std::optional<std::string> text = ReadFile(*file);
  if (!text) return nullptr;

  nlohmann::json root;
  try {
    root = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error("Resources: template " + key + " is not valid JSON: " + e.what());
    return nullptr;
  }
  // The key doubles as the name handed to the template, so it is the normalised path, not the
  // caller's spelling.
  std::shared_ptr<const SceneTemplate> loaded = SceneTemplate::FromJson(root, key);
  if (loaded) templates.emplace(key, loaded);
  return loaded;
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
  if (!Admits(path)) return nullptr;
  std::string key = CacheKey(path);
  auto& clips = State().audioClips;
  if (auto it = clips.find(key); it != clips.end()) return it->second;

  // When both files exist, the WAV is chosen. The extension found here also decides which header
  // reader runs, whatever the bytes hold.
  std::optional<fs::path> file = Find(path, {".wav", ".ogg"});
  if (!file) return nullptr;
  std::optional<std::string> bytes = ReadFile(*file);
  if (!bytes) return nullptr;
  bool wav = file->extension() == ".wav";
  std::optional<AudioFileInfo> info =
      wav ? AudioFileInfo::ReadWav(*bytes) : AudioFileInfo::ReadOggVorbis(*bytes);
  if (!info) {
    Log::Error("Resources: audio clip " + key + " is not a readable " + (wav ? "WAV" : "Ogg Vorbis") +
               " file");
    return nullptr;
  }
  // The clip is named by the file alone, so "Audio/click.ogg" becomes "click", and it keeps the
  // full path for later reading.
  auto clip = std::make_shared<const AudioClip>(file->stem().string(), info->length(), info->frequency,
                                                info->channels, *file);
  clips.emplace(key, clip);
  return clip;
}

// Drops only the cache's own references: templates and clips that callers still hold stay alive,
// and the next load makes new objects.
void Resources::ClearCache() {
  State().templates.clear();
  State().audioClips.clear();
}

std::shared_ptr<const SpriteAtlas> Resources::LoadSpriteAtlas(std::string_view path) {
  if (!Admits(path)) return nullptr;
  fs::path folder = State().dataDirectory / std::string(path);
  std::error_code error;
  if (!fs::is_directory(folder, error)) return nullptr;
  auto atlas = std::make_shared<SpriteAtlas>(folder.filename().string());
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    // The comparison is case-sensitive, so "tree.PNG" is left out, as are subfolders.
    if (!entry.is_regular_file(error) || entry.path().extension() != ".png") continue;
    std::optional<std::string> bytes = ReadFile(entry.path());
    // One unreadable file costs only its own sprite; the rest of the folder still loads.
    if (!bytes) continue;
    std::string reason;
    std::optional<Texture2D> texture = Texture2D::LoadImage(*bytes, reason);
    if (!texture) {
      Log::Error("Resources: sprite " + entry.path().string() + " is not a readable picture: " + reason);
      continue;
    }
    atlas->Add(std::make_shared<const Sprite>(entry.path().stem().string(), std::move(*texture)));
  }
  if (error) Log::Error("Resources: cannot list the atlas " + folder.string() + ": " + error.message());
  // A folder that exists but cannot be opened gives an empty atlas, not null, so callers can tell
  // it from a missing one.
  return atlas;
}

}  // namespace engine
