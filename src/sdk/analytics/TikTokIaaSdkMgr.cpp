/*
 * Starts the short-video SDK from the bundle's settings and turns paid impressions into ad-revenue
 * payloads for it. Two flags carry the state: one is set when a start is requested, the other only
 * when the SDK reports success. Impressions that arrive before that success are dropped, not
 * stored.
 */
#include "sdk/analytics/TikTokIaaSdkMgr.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ShortVideoService.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using Bundles::SDKBundle;

}  // namespace

void TikTokIaaSdkMgr::Init() {
  // The request flag, not the success flag, blocks a second start, so a call made while the SDK is
  // still starting does nothing.
  if (initRequested || !SDKBundle::EnableAndroidTikTokIaaSdk()) return;
  initRequested = true;
  try {
    // A missing setting becomes an empty string, so the one check below covers both missing and
    // empty values.
    const std::string secret = SDKBundle::GetAndroidTikTokAppSecret().value_or("");
    const std::string appId = SDKBundle::GetAndroidTikTokAppId().value_or("");
    const std::string platformAppId = SDKBundle::GetAndroidTikTokTTAppId().value_or("");
    if (secret.empty() || appId.empty() || platformAppId.empty()) {
      // Cleared again so that a later call can retry once the settings are filled; the exception
      // path below does the same.
      initRequested = false;
      QVLog::LogE(TAG, "Init skipped: App Secret, App ID or TikTok App ID is empty.");
      return;
    }
    engine::ShortVideoConfig config;
    config.appSecret = secret;
    config.appId = appId;
    config.platformAppId = platformAppId;
    if (SDKBundle::EnableAndroidTikTokDebugMode()) {
      config.debugMode = true;
      config.debugLogLevel = true;
    }
    config.autoIapTrack = SDKBundle::EnableAndroidTikTokAutoIapTrack();
    engine::ShortVideoService::Instance().Init(
        config,
        [] {
          Instance().isInitialized = true;
          QVLog::Log(TAG, "Init success.");
        },
        [](int code, const std::string& message) {
          QVLog::LogE(TAG, engine::Format("Init failed: {0}_{1}", code, message));
        });
    QVLog::Log(TAG, "Init requested.");
  } catch (const std::exception& e) {
    isInitialized = false;
    initRequested = false;
    QVLog::LogE(TAG, std::string("Init failed: ") + e.what());
  }
}

void TikTokIaaSdkMgr::TrackMaxAdRevenue(const std::string& adUnitId, const engine::AdInfo& adInfo) {
  // Zero revenue passes this check and is reported; only negative values are dropped.
  if (adInfo.revenue < 0 || !isInitialized) return;
  try {
    nlohmann::json payload{{"revenue", adInfo.revenue}};
    // Leaves empty texts out of the payload, so the SDK gets no key without a value.
    auto put = [&payload](const char* key, const std::string& text) {
      if (!text.empty()) payload[key] = text;
    };
    put("network_name", adInfo.networkName);
    // The id given by the caller wins, and the impression's own id fills in when that is empty.
    put("ad_unit_id", adUnitId.empty() ? adInfo.adUnitIdentifier : adUnitId);
    put("ad_format", engine::AdFormatLabel(adInfo.format));
    put("placement", adInfo.placement);
    put("network_placement", adInfo.networkPlacement);
    put("device_ad_mediation_platform", "applovin_max_sdk");
    put("revenue_precision", adInfo.revenuePrecision);
    if (auto country = engine::AdMediationService::Instance().CountryCode()) put("country_code", *country);
    engine::ShortVideoService::Instance().TrackAdRevenue(payload);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("TrackAdRevenue failed: ") + e.what());
  }
}

}  // namespace Quenvar::Analytics
