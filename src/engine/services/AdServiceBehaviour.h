// How the ad-mediation stand-in behaves: whether ads fill, how soon it answers, how long an ad
// plays and what each impression pays.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AdServiceBehaviour {
  // Ready: every load fills and every ad shows. None: no load fills (the service answers "no
  // fill" and the caller retries). Fail: ads load but fail to display.
  enum class Fill { Ready, None, Fail };

  // Per format; "fill" in the settings (and --ads) sets all three, "interstitial_fill",
  // "rewarded_fill" and "banner_fill" then set one.
  Fill interstitialFill = Fill::Ready;
  Fill rewardedFill = Fill::Ready;
  Fill bannerFill = Fill::Ready;
  int initFrames = 2;               // frames until the service reports that it is initialised
  int loadFrames = 3;               // frames until a load is answered
  float showSeconds = 5;            // real seconds a shown ad plays before it rewards and closes
  float bannerRefreshSeconds = 30;  // a shown banner pays one impression this often
  std::string networkName = "AppLovin";
  // The player's country as the service's configuration reports it once initialised; empty for
  // none.
  std::string countryCode = "US";
  double interstitialRevenue = 0.012;
  double rewardedRevenue = 0.02;
  double bannerRevenue = 0.0004;
  float bannerHeightDp = 50;
  float screenDensity = 2.75f;

  // "ready", "none" or "fail"; nullopt for anything else.
  static std::optional<Fill> ParseFill(std::string_view text);
  static const char* FillName(Fill fill);
  // Every format with the same fill.
  static AdServiceBehaviour WithFill(Fill fill);
  // The "ads" section of the services' settings; fields left out keep their defaults, a field of
  // the wrong kind or out of range is logged by name and keeps its default.
  static AdServiceBehaviour FromJson(const nlohmann::json& section);
};

}  // namespace engine
