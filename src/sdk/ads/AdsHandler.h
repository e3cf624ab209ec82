// The SDK bundle's handler of the ad-mediation service: one interstitial, one rewarded ad and one
// banner kept loaded with growing back-off, shows on request, the interstitial shown as reward,
// and the display reports.
#pragma once

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/services/AdTypes.h"
#include "sdk/ads/AdPrivacy.h"
#include "sdk/ads/RewardShowType.h"
#include "sdk/core/QVNotification.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Bundles {

// Never decides whether an ad should show: the ad facade does, and is its only caller.
class AdsHandler : public Internal::SingletonMonoBehavior<AdsHandler> {
 public:
  static constexpr const char* TAG = "[AdsHandler]";
  static constexpr const char* SDK_NAME = "MAX";
  static constexpr const char* AD_TOTAL_EVENT = "ad_aa_Total_Event";
  static constexpr int AD_PLAY_DURATION_CAP_SECONDS = 180;
  static constexpr float AD_RELOAD_DELAY_AFTER_CLOSE = 0.3f;
  static constexpr float BANNER_SAFE_PADDING_CANVAS = 10;
  // Load failures in a row past which the back-off stops growing (2^6 = 64 s).
  static constexpr int kMaxBackOffExponent = 6;

  QVNotification OnInterLoadEvent;
  QVNotification OnInterLoadSucceedEvent;
  QVNotification OnInterLoadFailEvent;
  QVNotification OnInterShownEvent;
  QVNotification OnInterFailedToShowEvent;
  QVNotification OnInterCloseEvent;
  QVNotification OnInterClickEventEvent;
  QVNotification OnRVLoadSucceedEvent;
  QVNotification OnRVLoadFailedEvent;
  QVNotification OnRVShownEvent;
  QVNotification OnRVRewardUserEvent;
  QVNotification OnRVCloseEvent;
  QVNotification OnRVFailedToShowEvent;
  QVNotification OnRVClickEevent;
  QVNotification OnBannerLoadEvent;
  QVNotification OnBannerLoadFailEvent;
  QVNotification OnBannerClickEvent;

  // The player's consent answer as the start-up's gates found it (none when it never came or the
  // player's age is unknown); until it is given the service hears no consent.
  void SetPrivacyAnswers(std::optional<bool> consentGiven);
  void Init();
  // The age restriction from the age-signals answer.
  void ApplyAgeSignalsSettings();

  bool IsInterstitialADReady() const;
  void ShowInterstitialAD();
  bool IsRewardADReady() const;
  void ShowRewardAD();
  void ShowInterstitialAsReward(RewardShowType type);
  bool HasValidRewardRevenue() const;
  bool HasValidInterstitialRevenue() const;
  double GetRewardRevenue() const;
  double GetInterstitialRevenue() const;
  void ClearInterAsRewardContext();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  float GetBannerHeigh();

  // Seconds until the next retry of a failed load: 2^min(6, failures in a row).
  static float RetryDelaySeconds(int attempt);
  // "35", or "180+" past the cap: the play time as reported.
  static std::string PlayDurationValue(double seconds);

  const std::optional<engine::AdInfo>& lastRewardAdInfo() const { return _lastRewardAdInfo; }
  const std::optional<engine::AdInfo>& lastInterstitialAdInfo() const { return _lastInterstitialAdInfo; }
  RewardShowType currentRewardShowType() const { return _currentRewardShowType; }
  int retryAttemptCount() const { return retryAttempt; }
  int retryRVAttemptCount() const { return retryRVAttempt; }

  bool IsInitSuccess = false;
  bool IsBannerLoad = false;
  bool IsSetBannerBG = false;
  bool BannerInitialize = false;
  bool TryShowBanner = false;

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  engine::Routine LoadAfter(float seconds, bool interstitial);

  void OnInterstitialLoaded(const engine::AdInfo& info);
  void OnInterstitialLoadFailed(const engine::AdErrorInfo& error);
  void OnInterstitialDisplayed();
  void OnInterstitialDisplayFailed();
  void OnInterstitialHidden(const engine::AdInfo& info);
  void OnInterstitialClicked(const engine::AdInfo& info);
  void OnRewardedLoaded(const engine::AdInfo& info);
  void OnRewardedLoadFailed(const engine::AdErrorInfo& error);
  void OnRewardedDisplayed();
  void OnRewardedDisplayFailed(const engine::AdErrorInfo& error);
  void OnRewardedHidden(const engine::AdInfo& info);
  void OnRewardedClicked(const engine::AdInfo& info);
  void OnRewardedReceivedReward();
  void OnAdRevenuePaid(const std::string& adUnitId, const engine::AdInfo& info);
  void OnBannerLoaded();
  void OnBannerLoadFailed(const engine::AdErrorInfo& error);
  void ReportShown(const char* placement, const char* adType);
  void TrackAdPlayDuration(const char* placement, engine::DateTime displayStartTime,
                           const engine::AdInfo& adInfo);
  void RecordClick(const char* format, const engine::AdInfo& info);

  RewardShowType _currentRewardShowType = RewardShowType::None;
  bool _interAsRewardDisplayed = false;
  std::optional<engine::AdInfo> _lastRewardAdInfo;
  std::optional<engine::AdInfo> _lastInterstitialAdInfo;
  engine::DateTime _interstitialDisplayStartTime;
  engine::DateTime _rewardedDisplayStartTime;
  bool _isAgeRestricted = false;
  std::optional<bool> _consentGiven;
  bool _callbacksSubscribed = false;
  int retryAttempt = 0;
  int retryRVAttempt = 0;
  float m_lastValidBannerHeight = 0;
  bool m_hasValidBannerHeight = false;
};

}  // namespace Quenvar::Bundles
