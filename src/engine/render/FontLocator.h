#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace engine::render {

// Finds the font texts are drawn with among the system's font packages: one that also covers
// Chinese first (fonts-wqy-microhei, fonts-noto-cjk), then a Latin one (fonts-dejavu-core).
class FontLocator {
 public:
  static std::span<const std::filesystem::path> Candidates();
  // The first candidate that exists; none when no font package is installed.
  static std::optional<std::filesystem::path> Find();
  static std::optional<std::filesystem::path> FindAmong(std::span<const std::filesystem::path> candidates);
};

}  // namespace engine::render
