#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

// Where the analytics stand-ins put what a phone would send over the network: every event is one
// JSON object, kept in memory for the process and, once a file is set, appended to it as one line.
// Numbers that JSON cannot hold (infinities, NaN) are written as null.
class EventLog {
 public:
  static void Record(nlohmann::json event);
  static const std::vector<nlohmann::json>& Events();
  static void Clear();
  // Appends every later event to `path` (created when missing); an empty path stops writing.
  static void SetFile(const std::filesystem::path& path);
};

}  // namespace engine
