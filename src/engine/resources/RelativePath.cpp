/*
 * Judges a path by its text alone, component by component: "a..b" passes, while "a/../b" is
 * refused even though it would end inside.
 */
#include "engine/resources/RelativePath.h"

#include <filesystem>
#include <string>

namespace engine {

bool StaysInside(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  std::filesystem::path relative{std::string(path)};
  if (relative.is_absolute()) return false;
  for (const std::filesystem::path& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace engine
