#pragma once

#include <filesystem>
#include <optional>

namespace engine::render {

// Finds the font texts are drawn with through fontconfig: a scalable sans-serif one that also
// covers Chinese (fonts-wqy-microhei, fonts-noto-cjk), else any scalable one with a warning that
// Chinese texts will show as boxes.
class FontLocator {
 public:
  // Among the fonts installed on the system; none when there is no scalable font at all.
  static std::optional<std::filesystem::path> Find();
  // Among the fonts in `folder` only.
  static std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder);
};

}  // namespace engine::render
