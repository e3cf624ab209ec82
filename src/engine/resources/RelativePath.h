// The one rule for paths the game hands the engine below a folder of its own.
#pragma once

#include <string_view>

namespace engine {

// True when `path` stays below the folder it is taken from: not empty, relative, no ".." component
// and no NUL (which would cut the name short at the system call).
bool StaysInside(std::string_view path);

}  // namespace engine
