// Random identifiers in the 36-character hyphenated form of a GUID.
#pragma once

#include <string>

namespace engine {

// A version-4 GUID ("3f2b8c1e-9a4d-4e7f-b1c2-5d6e7f8a9b0c") drawn from the seedable random source.
std::string NewGuid();

}  // namespace engine
