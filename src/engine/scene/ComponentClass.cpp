#include "engine/scene/ComponentClass.h"

#include <unordered_map>

namespace engine {

uint32_t ComponentClassIndex(const std::type_info& type) {
  // Keyed by the type's record: should one class have two records, it gets two numbers, each
  // answered alike. Never destroyed, as the tests that use it.
  static auto* indices = new std::unordered_map<const std::type_info*, uint32_t>;
  auto [at, added] = indices->try_emplace(&type, static_cast<uint32_t>(indices->size() + 1));
  return at->second;
}

}  // namespace engine
