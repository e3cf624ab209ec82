#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The meshes of one ground built ahead and shipped beside its template: the ground's key and the
// Detour data of its land and water meshes (empty when it has none).
struct NavBake {
  uint64_t key = 0;
  std::vector<unsigned char> land;
  std::vector<unsigned char> water;

  std::string Encode() const;
  // Nullopt for bytes that are not a whole bake.
  static std::optional<NavBake> Decode(std::string_view bytes);
};

}  // namespace engine
