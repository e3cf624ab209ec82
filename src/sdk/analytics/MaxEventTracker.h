// Named custom events for the ad-mediation service, held until that service reports itself
// initialised.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace Quenvar::Analytics {

// Static, main thread only; its state is dropped with the game's singletons.
class MaxEventTracker {
 public:
  static constexpr const char* TAG = "[MaxEventTracker]";
  static constexpr const char* EVENT_AD_VIEW = "ad_view";
  static constexpr const char* EVENT_AD_CLICKED = "ad_clicked";
  static constexpr const char* EVENT_LEVEL_START = "level_start";
  static constexpr const char* EVENT_LEVEL_COMPLETE = "level_complete";
  static constexpr const char* EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
  static constexpr const char* EVENT_ENERGY_DEPLETED = "energy_depleted";
  static constexpr const char* EVENT_USE_PROP = "use_prop";
  static constexpr const char* EVENT_APP_OPEN = "app_open";
  // The most events each held list keeps; beyond it the oldest is dropped with a warning.
  static constexpr std::size_t kMaxStoredEvents = 2000;

  using EventData = std::map<std::string, std::string>;

  static bool IsEnabled() { return true; }
  static void OnMaxSdkInitialized();
  static void TrackAppOpen() { TrackEvent(EVENT_APP_OPEN); }
  static void TrackAdView() { TrackEvent(EVENT_AD_VIEW); }
  static void TrackAdClicked() { TrackEvent(EVENT_AD_CLICKED); }
  static void TrackLevelStart(int level) {
    TrackEvent(EVENT_LEVEL_START, {{"value", std::to_string(level)}});
  }
  static void TrackLevelComplete(int level) {
    TrackEvent(EVENT_LEVEL_COMPLETE, {{"value", std::to_string(level)}});
  }
  static void TrackTutorialComplete() { TrackEvent(EVENT_TUTORIAL_COMPLETE); }
  static void TrackEnergyDepleted() { TrackEvent(EVENT_ENERGY_DEPLETED); }
  static void TrackUseProp() { TrackEvent(EVENT_USE_PROP); }
  static void TrackEvent(const std::string& eventName);
  static void TrackEvent(const std::string& eventName, const EventData& eventData);
};

}  // namespace Quenvar::Analytics
