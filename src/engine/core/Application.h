// The application's identity as the build gave it.
#pragma once

#include <string>

namespace engine {

class Application {
 public:
  // The version the build was made as ("1.0.0").
  static const std::string& version();
};

}  // namespace engine
