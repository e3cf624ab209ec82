/*
 * Copies the value out of std::getenv, so a set but empty variable differs from an unset one.
 */
#include "engine/core/Environment.h"

#include <cstdlib>

namespace engine {

std::optional<std::string> Environment::Get(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace engine
