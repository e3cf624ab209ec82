#pragma once

#include <string>

namespace rw {

// A text resource as the resource loader hands it over: its own name (without folder) and its text.
struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace rw
