/*
 * Gives out the version string compiled in through RW_APP_VERSION.
 */
#include "engine/core/Application.h"

namespace engine {

const std::string& Application::version() {
  static const std::string value = RW_APP_VERSION;
  return value;
}

}  // namespace engine
