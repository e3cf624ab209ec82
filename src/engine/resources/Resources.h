#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;
class SceneTemplate;
class SpriteAtlas;

// The game's shipped resources, loaded by a path relative to the data directory and without an
// extension ("refdata/Item", "Prefab/Env/Tree"), as a phone engine loads them. A path that is
// absolute or has a ".." component is refused, so nothing outside the data directory is read.
class Resources {
 public:
  // Changing the directory drops everything cached from the old one.
  static void SetDataDirectory(const std::filesystem::path& directory);
  static const std::filesystem::path& DataDirectory();

  // The bytes of "<path>.txt", "<path>.json", "<path>.bytes" or "<path>", the first that exists.
  // A missing file gives nullopt without a log: the caller reports it in its own words.
  static std::optional<std::string> LoadText(std::string_view path);

  // The scene template in "<path>.json", parsed once and then shared. A missing file gives nullptr
  // without a log (the caller reports it in its own words); an unreadable or malformed one is logged
  // on every call and gives nullptr; failures are not cached.
  static std::shared_ptr<const SceneTemplate> LoadTemplate(std::string_view path);

  // The sound in "<path>.wav" or "<path>.ogg" (Ogg Vorbis), named after its file and loaded once,
  // then shared. Only the headers are read here, for the format and the length; a playing backend
  // reads the file itself. A missing file gives nullptr without a log (the caller reports it in
  // its own words); an unreadable or malformed one is logged and gives nullptr; failures are not
  // cached.
  static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);

  // The sprite atlas in the folder "<path>": one sprite per "*.png" file in it, named after the
  // file. The folder is read on every call; the caller keeps what it loaded. A missing folder gives
  // nullptr without a log (the caller reports it in its own words); a file that is not a readable
  // picture is logged and left out.
  static std::shared_ptr<const SpriteAtlas> LoadSpriteAtlas(std::string_view path);

  static void ClearCache();

 private:
  // False, with a log, for a path that would leave the data directory or while none is set.
  static bool Admits(std::string_view path);
  // The first existing regular file among `path` + each extension (an empty one is the exact name).
  static std::optional<std::filesystem::path> Find(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions);
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
