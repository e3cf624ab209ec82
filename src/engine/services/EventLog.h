#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

// Where the analytics stand-ins put what a phone would send over the network: every event is one
// JSON object, appended as one line to the file once one is set; the latest 10,000 stay in memory.
// Lines are written in batches: they reach the file at the end of each frame (Flush), when the
// file changes, and when the program ends.
// Numbers that JSON cannot hold (infinities, NaN) are written as null, and read back so from memory.
class EventLog {
 public:
  static void Record(nlohmann::json event);
  static const std::vector<nlohmann::json>& Events();
  static void Clear();
  // Writes the lines recorded since the last flush to the file; a failed write is logged and the
  // file given up, the events staying in memory.
  static void Flush();
  // Appends every later event to `path` (created when missing); an empty path stops writing.
  static void SetFile(const std::filesystem::path& path);
  // Hears every later event as it is recorded, beyond what memory keeps too; null stops it.
  static void SetListener(std::function<void(const nlohmann::json&)> listener);
};

}  // namespace engine
