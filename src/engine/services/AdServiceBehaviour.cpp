/*
 * Turns the ads section of the settings into a behaviour value, starting from the struct's
 * defaults and overwriting a field once its setting passes the checks. Fills go first, the shared
 * one before the per-format ones, then numbers through one range-checked reader, then the two
 * texts. Nothing is kept between calls, and a bad setting does not stop the ones after it from
 * being read.
 */
#include "engine/services/AdServiceBehaviour.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class T>
void Read(const nlohmann::json& section, const char* name, T& field, T min, T max) {
  auto found = section.find(name);
  if (found == section.end()) return;
  if (!found->is_number()) {
    Log::Warning(std::string("Services ads: ") + name + " is not a number, keeping its default");
    return;
  }
  const double value = found->get<double>();
  // The check runs on the double, before the cast: 1e12 for init_frames is refused here, where
  // casting it to int would be undefined. NaN compares false with both bounds, hence the separate
  // finite test.
  if (!std::isfinite(value) || value < static_cast<double>(min) || value > static_cast<double>(max)) {
    Log::Warning(std::string("Services ads: ") + name + " is out of range, keeping its default");
    return;
  }
  // For an int field the cast drops the fraction, so a load_frames of 2.9 becomes 2.
  field = static_cast<T>(value);
}

}  // namespace

std::optional<AdServiceBehaviour::Fill> AdServiceBehaviour::ParseFill(std::string_view text) {
  if (text == "ready") return Fill::Ready;
  if (text == "none") return Fill::None;
  if (text == "fail") return Fill::Fail;
  return std::nullopt;
}

const char* AdServiceBehaviour::FillName(Fill fill) {
  switch (fill) {
    case Fill::Ready:
      return "ready";
    case Fill::None:
      return "none";
    case Fill::Fail:
      return "fail";
  }
  return "ready";
}

AdServiceBehaviour AdServiceBehaviour::WithFill(Fill fill) {
  AdServiceBehaviour behaviour;
  behaviour.interstitialFill = behaviour.rewardedFill = behaviour.bannerFill = fill;
  return behaviour;
}

AdServiceBehaviour AdServiceBehaviour::FromJson(const nlohmann::json& section) {
  AdServiceBehaviour behaviour;
  if (!section.is_object()) return behaviour;
  auto readFill = [&section](const char* name, std::initializer_list<Fill*> fields) {
    auto fill = section.find(name);
    if (fill == section.end()) return;
    // A value that is not text ends up as nullopt too, so both kinds of mistake share one warning.
    auto parsed = fill->is_string() ? ParseFill(fill->get<std::string>()) : std::nullopt;
    if (!parsed) {
      Log::Warning(std::string("Services ads: ") + name + " is not ready, none or fail, keeping its default");
      return;
    }
    for (Fill* field : fields) *field = *parsed;
  };
  // Order matters: with fill "none" and rewarded_fill "ready", the first call sets all three to
  // None and the third puts rewarded back to Ready.
  readFill("fill", {&behaviour.interstitialFill, &behaviour.rewardedFill, &behaviour.bannerFill});
  readFill("interstitial_fill", {&behaviour.interstitialFill});
  readFill("rewarded_fill", {&behaviour.rewardedFill});
  readFill("banner_fill", {&behaviour.bannerFill});
  Read(section, "init_frames", behaviour.initFrames, 0, 3600);
  Read(section, "load_frames", behaviour.loadFrames, 0, 3600);
  Read(section, "show_seconds", behaviour.showSeconds, 0.0f, 600.0f);
  Read(section, "banner_refresh_seconds", behaviour.bannerRefreshSeconds, 1.0f, 3600.0f);
  // The lower bound of -1 leaves room for a negative revenue, which AdInfo uses for unknown.
  Read(section, "interstitial_revenue", behaviour.interstitialRevenue, -1.0, 1000.0);
  Read(section, "rewarded_revenue", behaviour.rewardedRevenue, -1.0, 1000.0);
  Read(section, "banner_revenue", behaviour.bannerRevenue, -1.0, 1000.0);
  Read(section, "banner_height_dp", behaviour.bannerHeightDp, 0.0f, 1000.0f);
  Read(section, "screen_density", behaviour.screenDensity, 0.1f, 10.0f);
  if (auto network = section.find("network_name"); network != section.end() && network->is_string())
    behaviour.networkName = network->get<std::string>();
  if (auto country = section.find("country_code"); country != section.end() && country->is_string())
    behaviour.countryCode = country->get<std::string>();
  return behaviour;
}

}  // namespace engine
