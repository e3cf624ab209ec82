/*
 * Turns the remote definition's JSON text into an ABConfig, working from the root inward: the
 * control setup first, then each group in written order. Small helpers check one shape each and
 * throw with the member's name, so a single bad member rejects the whole definition instead of
 * yielding a half-read one. The caller has to catch.
 */
#include "sdk/analytics/ABConfig.h"

#include <stdexcept>

namespace Quenvar::Analytics {
namespace {

using Json = nlohmann::ordered_json;

// An absent member and an explicit null both come back as nullptr, which lets callers keep the
// struct's default. The pointer refers into `object` and must not outlive it.
const Json* Member(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

const Json& ObjectOf(const Json& value, const std::string& what) {
  if (!value.is_object()) throw std::runtime_error(what + " is not an object");
  return value;
}

// The range is checked while the number is still a long long, so the cast to int cannot cut it. A
// value written 50.0 is a float to the JSON library and is refused.
int WholeIn(const Json& value, const std::string& what, int min, int max) {
  if (!value.is_number_integer()) throw std::runtime_error(what + " is not a whole number");
  const auto number = value.get<long long>();
  if (number < min || number > max) throw std::runtime_error(what + " is out of range");
  return static_cast<int>(number);
}

std::vector<std::string> Texts(const Json* value) {
  if (!value) return {};
  return value->get<std::vector<std::string>>();
}

std::optional<ABCondition> ConditionOf(const Json& owner) {
  const Json* member = Member(owner, "condition");
  if (!member) return std::nullopt;
  const Json& condition = ObjectOf(*member, "condition");
  ABCondition parsed;
  if (const Json* range = Member(condition, "first_app_version")) {
    ObjectOf(*range, "first_app_version");
    VersionRange versions;
    // A bound left out stays empty, which CheckCondition reads as no limit on that side.
    if (const Json* min = Member(*range, "min")) versions.min = min->get<std::string>();
    if (const Json* max = Member(*range, "max")) versions.max = max->get<std::string>();
    parsed.first_app_version = versions;
  }
  parsed.country = Texts(Member(condition, "country"));
  parsed.media_source = Texts(Member(condition, "media_source"));
  return parsed;
}

Json ParamsOf(const Json& owner) {
  const Json* params = Member(owner, "params");
  if (!params) return Json::object();
  return ObjectOf(*params, "params");
}

}  // namespace

ABConfig ParseABConfig(const std::string& json) {
  const Json root = Json::parse(json);
  ObjectOf(root, "the definition");
  const Json* control = Member(root, "default_config");
  if (!control) throw std::runtime_error("default_config is missing");
  ObjectOf(*control, "default_config");
  ABConfig config;
  if (const Json* ratio = Member(*control, "ab_user_ratio"))
    config.default_config.ab_user_ratio = WholeIn(*ratio, "ab_user_ratio", 0, 100);
  config.default_config.condition = ConditionOf(*control);
  config.default_config.params = ParamsOf(*control);
  if (const Json* groups = Member(root, "ab_groups")) {
    for (const auto& [name, value] : ObjectOf(*groups, "ab_groups").items()) {
      const Json& group = ObjectOf(value, "group " + name);
      ABGroupConfig parsed;
      if (const Json* weight = Member(group, "ab_weight"))
        parsed.ab_weight = WholeIn(*weight, "ab_weight of " + name, 0, 1000000);
      parsed.condition = ConditionOf(group);
      parsed.params = ParamsOf(group);
      // Appending keeps the written order, which SelectABGroup relies on when it lays the weights
      // end to end.
      config.ab_groups.emplace_back(name, std::move(parsed));
    }
  }
  return config;
}

}  // namespace Quenvar::Analytics
