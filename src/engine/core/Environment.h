// The process environment, read-only.
#pragma once

#include <optional>
#include <string>

namespace engine {

class Environment {
 public:
  // The value of the variable `name`; nullopt when it is not set.
  static std::optional<std::string> Get(const std::string& name);
};

}  // namespace engine
