// The A/B test's remote definition: the control setup, the groups in their written order, and who
// may take part.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quenvar::Analytics {

struct VersionRange {
  std::string min;
  std::string max;
};

// Country and media source are read but never decide anything.
struct ABCondition {
  std::optional<VersionRange> first_app_version;
  std::vector<std::string> country;
  std::vector<std::string> media_source;
};

struct DefaultConfig {
  int ab_user_ratio = 0;
  std::optional<ABCondition> condition;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

struct ABGroupConfig {
  int ab_weight = 100;
  std::optional<ABCondition> condition;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

struct ABConfig {
  DefaultConfig default_config;
  std::vector<std::pair<std::string, ABGroupConfig>> ab_groups;
};

// Reads a definition; unknown members are ignored, missing or null params read as empty. Throws
// std::runtime_error (or a JSON error) for text that is no JSON object, a missing control setup, a
// ratio outside 0-100, a negative weight or a member of the wrong type.
ABConfig ParseABConfig(const std::string& json);

}  // namespace Quenvar::Analytics
