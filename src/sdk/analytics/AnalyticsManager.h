// The analytics hub: every analytics event of the bundle passes here on its way to its service.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/analytics/CachedGAEvent.h"
#include "sdk/analytics/PurchaseProduct.h"
#include "sdk/core/SDKBundleSettings.h"

namespace Quenvar::Analytics {

// Starts the service clients, joins a game event's name and arguments into one design-event id
// for the game-analytics service and caches game-analytics events until that service has started,
// then replays them in the order they came. Main thread only; its state is dropped with the
// game's singletons.
class AnalyticsManager {
 public:
  static constexpr const char* TAG = "QuenvarAnalytics";
  // The most events the cache holds; beyond it the oldest is dropped with a warning.
  static constexpr std::size_t kMaxCachedEvents = 2000;

  static void Initialize(const Bundles::SDKBundleSettings* settings, bool consent);
  static void InstantiateGameAnalytics();
  static bool IsGAReadyForUserValueEvent();
  static bool DispatchUserValueEventToGA(const std::string& eventName);
  static void FlushCachedGAEvents();
  static void SetGABuildNumber(const std::string& buildNumner);

  // Null elements are skipped; each other one adds ":" and its text form.
  static void TrackCustomEvent(const std::string& eventName, const std::vector<nlohmann::json>& eventValue);
  // One event "name:key:value" per entry of the object; null sends the bare name.
  static void TrackCustomEvent(const std::string& eventName, const nlohmann::json& eventValue);
  static void TrackGameStarted(int level, const std::string& progression02, const std::string& progression03,
                               const nlohmann::json& customFields, bool mergeFields);
  static void TrackGameFinished(bool levelComplete, int level, const std::string& progression02,
                                const std::string& progression03, const nlohmann::json& customFields,
                                bool mergeFields);
  static void TrackPurchaseEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType);
  // Tries the social-network start again when the hub asked for it; the app came to the front.
  static void OnApplicationResume();
  // Switches the social-network SDK's advertiser tracking on once it is initialised and asked for.
  static void InitFBAdvertiserTracking(bool isATTCallback);
  // With a non-empty object, one app event with those parameters; otherwise the bare event.
  static void TrackFaceBookCustomEvent(const std::string& eventName, const nlohmann::json& eventProperties);
  static void TrackFaceBookCustomEvent(const std::string& eventName, const std::string& param,
                                       const nlohmann::json& obj);
  static void TrackFaceBookPurchaseEvent(float amount, const std::string& currency,
                                         const nlohmann::json& eventParam);
  // `eventProperties` is an object, or null for the bare event.
  static void TrackSingularCustomEvent(const std::string& eventName, const nlohmann::json& eventProperties);
  static void TrackAppsFlyerCustomEvent(const std::string& eventName, const nlohmann::json& eventProperties);
  // Nothing without a product; a count below 1 counts 1.
  static void TrackAttributionPurchaseEvent(const PurchaseProduct* product, const nlohmann::json& attributes,
                                            int count);
  static void TrackFireBaseCustomEvent(const std::string& eventName, const std::string& param,
                                       const nlohmann::json& obj);

  static const Bundles::SDKBundleSettings* Settings();
  static const std::vector<CachedGAEvent>& cachedGAEvents();
  // The text a value adds to a design-event id: texts as they are, numbers in en-US form.
  static std::string TextForm(const nlohmann::json& value);

 private:
  static void SendOrCacheDesign(const std::string& eventId);
  static void SendOrCacheProgression(GAEventType type, engine::GAProgressionStatus status, int level,
                                     const std::string& progression02, const std::string& progression03,
                                     const nlohmann::json& customFields, bool mergeFields);
  static void Cache(CachedGAEvent event);
  static void Replay(const CachedGAEvent& event);
};

}  // namespace Quenvar::Analytics
