// Save keys of the facility models: a key format filled with the world id, a position and a field name.
#pragma once

#include <string>

#include "engine/core/Format.h"

namespace rw {

// A field of an item: {0} the world id, {1} its index or row, {2} the field name ("Boat_{0}_{1}_{2}").
inline std::string FacilityKey(const char* format, int worldIndex, int position, const char* field) {
  return engine::Format(format, worldIndex, position, field);
}

// A field of a model the world has once: {0} the world id, {1} the field name ("Port_{0}_{1}").
inline std::string FacilityKey(const char* format, int worldIndex, const char* field) {
  return engine::Format(format, worldIndex, field);
}

}  // namespace rw
