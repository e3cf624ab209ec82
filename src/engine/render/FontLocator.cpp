#include "engine/render/FontLocator.h"

#include <array>
#include <system_error>

namespace engine::render {

std::span<const std::filesystem::path> FontLocator::Candidates() {
  static const std::array<std::filesystem::path, 3> candidates{
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  return candidates;
}

std::optional<std::filesystem::path> FontLocator::Find() { return FindAmong(Candidates()); }

std::optional<std::filesystem::path> FontLocator::FindAmong(
    std::span<const std::filesystem::path> candidates) {
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace engine::render
