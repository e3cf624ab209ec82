// Files on the device's own storage, for tools that read and write outside the shipped resources.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SearchOption { TopDirectoryOnly, AllDirectories };

// Every operation answers a failure with false or nullopt and the reason in `error`.
class LocalFiles {
 public:
  // Makes the folder and its parents; true when it exists afterwards.
  static bool CreateFolder(const std::filesystem::path& folder, std::string& error);
  // Replaces the file's contents with `bytes`, making the file but not its folder.
  static bool WriteFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);
  static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);
  // The regular files of `folder` (and of its subfolders with AllDirectories) whose extension is
  // `extension` (".dp"), in name order.
  static std::optional<std::vector<std::filesystem::path>> ListFiles(const std::filesystem::path& folder,
                                                                     std::string_view extension,
                                                                     SearchOption option, std::string& error);
};

}  // namespace engine
