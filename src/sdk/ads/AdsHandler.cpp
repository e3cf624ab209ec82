/*
 * Drives the ad-mediation service and turns its callbacks into the events AdManager listens to.
 * Init hands over the privacy answers and starts the service; the service's own callback then
 * subscribes the ad listeners and requests the first loads. The interstitial and the rewarded ad
 * each go round load, show, hide and reload, and a failed load is retried after a growing delay.
 * The interstitial callbacks share _currentRewardShowType: while it is not None, the interstitial
 * on screen takes the place of a rewarded ad, and its display, click, close and failure are
 * reported as a rewarded ad's.
 */
#include "sdk/ads/AdsHandler.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/TimeSpan.h"
#include "engine/device/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/EventLog.h"
#include "sdk/ads/AdBehaviorScoreService.h"
#include "sdk/analytics/MaxEventTracker.h"
#include "sdk/analytics/TikTokIaaSdkMgr.h"
#include "sdk/consent/AgeSignalsMgr.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Bundles {
namespace {

using engine::AdInfo;
using engine::AdMediationService;
using Internal::AdBehaviorScoreService;
using Internal::LivingDaysAdActionType;

AdMediationService& Service() { return AdMediationService::Instance(); }

void Log(const std::string& message) { QVLog::Log(AdsHandler::TAG, message); }

bool Tiering() { return SDKBundle::IsEnableAdBehaviorScoreTiering(); }

// The game-analytics ad event; it reaches the event log until the analytics hub runs.
void TrackGAAdEvent(const char* adType, const char* placement) {
  engine::EventLog::Record({{"call", "TrackGAAdEvent"},
                            {"action", "Show"},
                            {"adType", adType},
                            {"sdk", AdsHandler::SDK_NAME},
                            {"placement", placement}});
}

// The one-name event of the app-analytics and both attribution services.
void TrackOneNameEvents(const char* name) {
  SDKBundle::TrackFirebaseCustomEvent(name);
  SDKBundle::TrackSingularCustomEvent(name);
  SDKBundle::TrackAppsFlyerCustomEvent(name, nullptr);
}

}  // namespace

// Has to come before Init, which reads the answer once; a later call changes the member but does
// not reach the service.
void AdsHandler::SetPrivacyAnswers(std::optional<bool> consentGiven) { _consentGiven = consentGiven; }

void AdsHandler::ApplyAgeSignalsSettings() {
  const AgeSignalsMgr& ageSignals = AgeSignalsMgr::Instance();
  // Set whether or not a status was shared; the status below only picks which line is logged.
  _isAgeRestricted = ageSignals.ShouldRestrictAds();
  const auto& result = ageSignals.CurrentResult;
  auto status = result && result->HasSharedStatus() ? result->GetVerificationStatus() : std::nullopt;
  if (status) {
    Log(engine::Format("Age Signals applied: status={0}, restricted={1}, age={2}",
                       VerificationStatusName(*status), _isAgeRestricted, result->GetAgeRangeDescription()));
  } else {
    Log("No Age Signals data, using default ad settings");
  }
}

void AdsHandler::Init() {
  gameObject()->DontDestroyOnLoad();
  ApplyAgeSignalsSettings();
  // Both answers reach the service before InitializeSdk, so it starts with them. A player who
  // consented but is age-restricted is passed on as no consent and do-not-sell.
  const AdPrivacy privacy = AdPrivacy::From(_consentGiven, _isAgeRestricted);
  Service().SetHasUserConsent(privacy.hasUserConsent);
  Service().SetDoNotSell(privacy.doNotSell);
  Analytics::TikTokIaaSdkMgr::Instance().Init();
  // Added before InitializeSdk, so the completion is heard even if it comes during that call.
  Service().sdkInitialized.AddListener([this] { OnSdkInitialized(); });
  Service().InitializeSdk();
  // Means that Init ran through, not that the service has reported back; whether an ad can show is
  // still asked of the service.
  IsInitSuccess = true;
  Log("Ads Initialized");
}

void AdsHandler::OnSdkInitialized() {
  // A second round of subscriptions would double each listener, and with it the rewards, reports
  // and retries.
  if (_callbacksSubscribed) return;
  _callbacksSubscribed = true;
  AdMediationService& service = Service();

  Log("InitializeInterstitialAds");
  auto& inter = service.interstitial;
  inter.loaded.AddListener([this](const std::string&, const AdInfo& info) { OnInterstitialLoaded(info); });
  inter.loadFailed.AddListener(
      [this](const std::string&, const engine::AdErrorInfo& error) { OnInterstitialLoadFailed(error); });
  inter.displayFailed.AddListener([this](const std::string&, const engine::AdErrorInfo&, const AdInfo&) {
    OnInterstitialDisplayFailed();
  });
  inter.hidden.AddListener([this](const std::string&, const AdInfo& info) { OnInterstitialHidden(info); });
  inter.clicked.AddListener([this](const std::string&, const AdInfo& info) { OnInterstitialClicked(info); });
  inter.displayed.AddListener([this](const std::string&, const AdInfo&) { OnInterstitialDisplayed(); });
  inter.revenuePaid.AddListener(
      [this](const std::string& adUnitId, const AdInfo& info) { OnAdRevenuePaid(adUnitId, info); });
  // Requested only once the listeners above are in place, so the result of the first load is not
  // lost.
  LoadInterstitial();

  Log("InitializeRewardedAds");
  auto& rv = service.rewarded;
  rv.loaded.AddListener([this](const std::string&, const AdInfo& info) { OnRewardedLoaded(info); });
  rv.loadFailed.AddListener(
      [this](const std::string&, const engine::AdErrorInfo& error) { OnRewardedLoadFailed(error); });
  rv.displayFailed.AddListener([this](const std::string&, const engine::AdErrorInfo& error, const AdInfo&) {
    OnRewardedDisplayFailed(error);
  });
  rv.hidden.AddListener([this](const std::string&, const AdInfo& info) { OnRewardedHidden(info); });
  rv.clicked.AddListener([this](const std::string&, const AdInfo& info) { OnRewardedClicked(info); });
  rv.displayed.AddListener([this](const std::string&, const AdInfo&) { OnRewardedDisplayed(); });
  rv.revenuePaid.AddListener(
      [this](const std::string& adUnitId, const AdInfo& info) { OnAdRevenuePaid(adUnitId, info); });
  // This callback belongs to rewarded ads; for an interstitial shown as a reward,
  // OnInterstitialDisplayed raises the same event instead.
  rv.receivedReward.AddListener([this](const std::string&, const AdInfo&) { OnRewardedReceivedReward(); });
  LoadRewardedAd();

  if (SDKBundle::IsEnableAndroidBannerAd()) InitializeBannerAds();
  if (SDKBundle::IsEnableDevMode()) {
    service.ShowMediationDebugger();
    service.SetVerboseLogging(true);
  }
  Analytics::MaxEventTracker::OnMaxSdkInitialized();
}

void AdsHandler::InitializeBannerAds() {
  Log("InitializeBannerAds");
  auto& banner = Service().banner;
  banner.loaded.AddListener([this](const std::string&, const AdInfo&) { OnBannerLoaded(); });
  banner.loadFailed.AddListener(
      [this](const std::string&, const engine::AdErrorInfo& error) { OnBannerLoadFailed(error); });
  banner.clicked.AddListener([this](const std::string&, const AdInfo&) {
    OnBannerClickEvent.Raise();
    Log("OnBannerAdClickedEvent");
  });
  banner.revenuePaid.AddListener(
      [this](const std::string& adUnitId, const AdInfo& info) { OnAdRevenuePaid(adUnitId, info); });
  Service().CreateBanner(SDKBundle::GetBannerUnitID());
  // AdManager polls this flag while a banner request waits, so it is set only after CreateBanner
  // has been called.
  BannerInitialize = true;
}

// Loading and retry.

float AdsHandler::RetryDelaySeconds(int attempt) {
  // The callers count the failure before asking, so the waits run 2, 4, 8, 16, 32 and 64 s and
  // stay at 64 s from there on.
  return static_cast<float>(std::pow(2.0, std::min(kMaxBackOffExponent, attempt)));
}

engine::Routine AdsHandler::LoadAfter(float seconds, bool interstitial) {
  co_await engine::WaitForSeconds{seconds};
  interstitial ? LoadInterstitial() : LoadRewardedAd();
}

void AdsHandler::LoadInterstitial() {
  OnInterLoadEvent.Raise();
  Log("OnInterLoadEvent");
  Service().LoadInterstitial(SDKBundle::GetInterUnitID());
}

void AdsHandler::LoadRewardedAd() {
  Service().LoadRewardedAd(SDKBundle::GetRewardUnitID());
  Log("LoadRewardedAd");
}

void AdsHandler::OnInterstitialLoaded(const AdInfo& info) {
  // Kept for AdManager's revenue comparison; it stays until the next successful load replaces it,
  // even after the ad was shown.
  _lastInterstitialAdInfo = info;
  OnInterLoadSucceedEvent.Raise();
  Log("OnInterLoadSucceedEvent");
  // A success ends the row of failures, so the next failure waits 2 s again.
  retryAttempt = 0;
}

void AdsHandler::OnInterstitialLoadFailed(const engine::AdErrorInfo& error) {
  OnInterLoadFailEvent.Raise();
  Log(engine::Format("OnInterstitiaLoadlFailedEvent:{0}_{1}", error.message,
                     engine::AdErrorCodeName(error.code)));
  ++retryAttempt;
  engine::Scene::Current().routines().Start(this, LoadAfter(RetryDelaySeconds(retryAttempt), true));
}

void AdsHandler::OnRewardedLoaded(const AdInfo& info) {
  _lastRewardAdInfo = info;
  OnRVLoadSucceedEvent.Raise();
  Log("OnRewardedAdLoadedEvent");
  retryRVAttempt = 0;
}

void AdsHandler::OnRewardedLoadFailed(const engine::AdErrorInfo& error) {
  // Counted apart from the interstitial's failures, so trouble with one format does not slow the
  // retries of the other.
  ++retryRVAttempt;
  OnRVLoadFailedEvent.Raise();
  Log(engine::Format("OnRewardedAdFailedEvent:{0}_{1}", error.message, engine::AdErrorCodeName(error.code)));
  engine::Scene::Current().routines().Start(this, LoadAfter(RetryDelaySeconds(retryRVAttempt), false));
}

// Readiness and shows.

bool AdsHandler::IsInterstitialADReady() const {
  return IsInitSuccess && Service().IsInterstitialReady(SDKBundle::GetInterUnitID());
}

bool AdsHandler::IsRewardADReady() const {
  return IsInitSuccess && Service().IsRewardedAdReady(SDKBundle::GetRewardUnitID());
}

void AdsHandler::ShowInterstitialAD() {
  if (!IsInterstitialADReady()) return;
  // Stamped before the show, since the hidden callback subtracts it from the current time to get
  // the play duration.
  _interstitialDisplayStartTime = engine::Clock::Now();
  Service().ShowInterstitial(SDKBundle::GetInterUnitID());
  Log("ShowInterAD");
}

void AdsHandler::ShowRewardAD() {
  // Tests only that Init has run, not that an ad is loaded; both callers, AdManager and the
  // interstitial fallback, check readiness first.
  if (!IsInitSuccess) {
    Log("Max not Initialize");
    return;
  }
  _rewardedDisplayStartTime = engine::Clock::Now();
  Service().ShowRewardedAd(SDKBundle::GetRewardUnitID());
}

void AdsHandler::ShowInterstitialAsReward(RewardShowType type) {
  if (!IsInitSuccess) {
    Log("Max not Initialize");
    return;
  }
  // Set before the show, because the interstitial callbacks read it to choose between the rewarded
  // and the plain route. It stays set until the ad is hidden or fails to display.
  _currentRewardShowType = type;
  _interAsRewardDisplayed = false;
  _interstitialDisplayStartTime = engine::Clock::Now();
  Service().ShowInterstitial(SDKBundle::GetInterUnitID());
  Log(engine::Format("ShowInterstitialAsReward, type={0}", RewardShowTypeName(type)));
}

// A revenue of zero is valid and a negative one is not; before the first successful load there is
// nothing to compare.
bool AdsHandler::HasValidRewardRevenue() const {
  return _lastRewardAdInfo && _lastRewardAdInfo->revenue >= 0;
}

bool AdsHandler::HasValidInterstitialRevenue() const {
  return _lastInterstitialAdInfo && _lastInterstitialAdInfo->revenue >= 0;
}

// The -1 given without a load agrees with the validity tests, which reject anything below 0.
double AdsHandler::GetRewardRevenue() const { return _lastRewardAdInfo ? _lastRewardAdInfo->revenue : -1; }

double AdsHandler::GetInterstitialRevenue() const {
  return _lastInterstitialAdInfo ? _lastInterstitialAdInfo->revenue : -1;
}

void AdsHandler::ClearInterAsRewardContext() {
  _currentRewardShowType = RewardShowType::None;
  _interAsRewardDisplayed = false;
}

// Displays.

void AdsHandler::ReportShown(const char* placement, const char* adType) {
  SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, {placement});
  TrackGAAdEvent(adType, placement);
  TrackOneNameEvents(placement);
}

void AdsHandler::OnInterstitialDisplayed() {
  if (_currentRewardShowType != RewardShowType::None) {
    // An interstitial has no reward callback, so the reward is granted as soon as the ad is on
    // screen. The flag keeps a repeated display callback from granting it twice.
    if (!_interAsRewardDisplayed) {
      _interAsRewardDisplayed = true;
      OnRVRewardUserEvent.Raise();
    }
    if (Tiering()) AdBehaviorScoreService::Instance().RecordAdPlay();
    OnRVShownEvent.Raise();
    ReportShown("ad_Total_Reward_Showed", "RewardedVideo");
    // Sent on top of the normal rewarded report, so substitutes can be told from real rewarded
    // ads, along with the reason for the swap.
    SDKBundle::TrackCustomEvent(
        AD_TOTAL_EVENT, {"ad_Total_Replace_Rewarded_Showed",
                         _currentRewardShowType == RewardShowType::NotReady ? "NotReady" : "HighEcpm"});
    Analytics::MaxEventTracker::TrackAdView();
    Log(engine::Format("InterAsReward DisplayedEvent, type={0}", RewardShowTypeName(_currentRewardShowType)));
    // Leaves before the plain part, so a substitute does not add to the session's interstitial
    // count. The context stays set for the click and close still to come.
    return;
  }
  if (Tiering()) AdBehaviorScoreService::Instance().RecordAdPlay();
  OnInterShownEvent.Raise();
  ReportShown("ad_Total_Interstitial_Showed", "Interstitial");
  Analytics::MaxEventTracker::TrackAdView();
  if (Tiering()) AdBehaviorScoreService::Instance().IncrementSessionInterstitialShown();
  Log("OnInterSucceedShownEvent");
}

// The reward is not raised here but in OnRewardedReceivedReward, when the service reports it.
void AdsHandler::OnRewardedDisplayed() {
  if (Tiering()) AdBehaviorScoreService::Instance().RecordAdPlay();
  OnRVShownEvent.Raise();
  ReportShown("ad_Total_Reward_Showed", "RewardedVideo");
  Analytics::MaxEventTracker::TrackAdView();
  Log("OnRewardedAdDisplayedEvent");
}

void AdsHandler::OnRewardedReceivedReward() {
  OnRVRewardUserEvent.Raise();
  Log("OnRewardedAdReceivedRewardEvent");
}

// Closing.

std::string AdsHandler::PlayDurationValue(double seconds) {
  // Rounded before the cap is tested, so 180.4 gives "180" and 181 gives "180+". In the default
  // rounding mode halves go to the even number, so 34.5 becomes "34".
  const double rounded = std::nearbyint(seconds);
  if (rounded > AD_PLAY_DURATION_CAP_SECONDS) return engine::Format("{0}+", AD_PLAY_DURATION_CAP_SECONDS);
  return std::to_string(static_cast<long long>(rounded));
}

void AdsHandler::TrackAdPlayDuration(const char* placement, engine::DateTime displayStartTime,
                                     const AdInfo& adInfo) {
  const double seconds = static_cast<double>(engine::Clock::Now().Ticks() - displayStartTime.Ticks()) /
                         static_cast<double>(engine::TimeSpan::kTicksPerSecond);
  SDKBundle::TrackCustomEvent("ad_play_duration",
                              {placement, adInfo.networkName, PlayDurationValue(seconds)});
}

void AdsHandler::OnInterstitialHidden(const AdInfo& info) {
  TrackAdPlayDuration("Interstitial", _interstitialDisplayStartTime, info);
  if (_currentRewardShowType != RewardShowType::None) {
    Log(engine::Format("InterAsReward HideEvent, displayed={0}, type={1}", _interAsRewardDisplayed,
                       RewardShowTypeName(_currentRewardShowType)));
    // Cleared before the event is raised, so a listener that starts another show from it does not
    // lose the new context. The log line above still needs the old values and therefore comes
    // first.
    ClearInterAsRewardContext();
    OnRVCloseEvent.Raise();
  } else {
    OnInterCloseEvent.Raise();
  }
  Log("OnInterstitialHideEvent");
  // Either route ends in the same reload, because the ad used up was an interstitial in both
  // cases.
  engine::Scene::Current().routines().Start(this, LoadAfter(AD_RELOAD_DELAY_AFTER_CLOSE, true));
}

void AdsHandler::OnRewardedHidden(const AdInfo& info) {
  TrackAdPlayDuration("Rewarded", _rewardedDisplayStartTime, info);
  OnRVCloseEvent.Raise();
  Log("OnRewardedAdHideEvent");
  engine::Scene::Current().routines().Start(this, LoadAfter(AD_RELOAD_DELAY_AFTER_CLOSE, false));
}

// Display failures and fallback.

void AdsHandler::OnInterstitialDisplayFailed() {
  if (_currentRewardShowType != RewardShowType::None) {
    // Copied because the clearing below resets the member, while the choice of fallback still
    // needs it.
    const RewardShowType type = _currentRewardShowType;
    Log(engine::Format("InterAsReward FailedToDisplay, type={0}", RewardShowTypeName(type)));
    ClearInterAsRewardContext();
    // HighEcpm means that a rewarded ad was ready as well, so it is tried if it still is. No
    // failure is raised then, and AdManager's stored callbacks wait for the outcome of the second
    // ad.
    if (type == RewardShowType::HighEcpm && IsRewardADReady()) {
      Log("InterAsReward HighEcpm failed, fallback to Reward");
      ShowRewardAD();
    } else {
      OnRVFailedToShowEvent.Raise();
    }
  } else {
    OnInterFailedToShowEvent.Raise();
  }
  // The replacement is requested at once; the growing delay comes in only if this load fails too.
  LoadInterstitial();
}

void AdsHandler::OnRewardedDisplayFailed(const engine::AdErrorInfo& error) {
  Log(engine::Format("OnRewardedAdFailedToDisplayEvent:{0}_{1}", error.message,
                     engine::AdErrorCodeName(error.code)));
  // Passing NotReady ends the chain of fallbacks: an interstitial chosen for its revenue may fall
  // back to the rewarded ad, and that one to an interstitial of type NotReady, whose failure goes
  // straight to AdManager.
  if (SDKBundle::IsEnableInterstitialAsReward() && IsInterstitialADReady()) {
    Log("Reward FailedToDisplay, fallback to InterAsReward(NotReady)");
    ShowInterstitialAsReward(RewardShowType::NotReady);
  } else {
    OnRVFailedToShowEvent.Raise();
  }
  LoadRewardedAd();
}

// Clicks.

void AdsHandler::RecordClick(const char* format, const AdInfo& info) {
  if (!Tiering()) return;
  AdBehaviorScoreService& score = AdBehaviorScoreService::Instance();
  score.AddLivingDaysAdRecord(LivingDaysAdActionType::ClickAd);
  score.OnAdClicked(format, info.adUnitIdentifier, info.networkName);
}

void AdsHandler::OnInterstitialClicked(const AdInfo& info) {
  // The context is cleared only on hiding or display failure, so a click during the show still
  // finds it.
  if (_currentRewardShowType != RewardShowType::None) {
    OnRVClickEevent.Raise();
    Log("InterAsReward ClickedEvent -> RVClick");
  } else {
    OnInterClickEventEvent.Raise();
    Log("OnInterClickEventEvent");
  }
  Analytics::MaxEventTracker::TrackAdClicked();
  RecordClick("Interstitial", info);
}

void AdsHandler::OnRewardedClicked(const AdInfo& info) {
  OnRVClickEevent.Raise();
  Analytics::MaxEventTracker::TrackAdClicked();
  Log("OnRewardedAdClickedEvent");
  RecordClick("Rewarded", info);
}

// Revenue and banner.

void AdsHandler::OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
  Analytics::TikTokIaaSdkMgr::Instance().TrackMaxAdRevenue(adUnitId, info);
  // No displayed listener is subscribed for banners, so paid revenue serves as the sign of a
  // showing, provided ShowBanner has been called before.
  if (info.format == engine::AdFormat::Banner && TryShowBanner)
    TrackGAAdEvent("Banner", "ad_Total_Banner_Showed");
}

void AdsHandler::OnBannerLoaded() {
  IsBannerLoad = true;
  OnBannerLoadEvent.Raise();
  Log("OnBannerAdLoadedEvent");
  // The colour is applied at the first load only; the flag makes later loads skip it.
  if (!IsSetBannerBG) {
    Service().SetBannerBackgroundColor(SDKBundle::GetBannerUnitID(), SDKBundle::GetBannerBGColor());
    IsSetBannerBG = true;
  }
}

void AdsHandler::OnBannerLoadFailed(const engine::AdErrorInfo& error) {
  IsBannerLoad = false;
  OnBannerLoadFailEvent.Raise();
  Log(engine::Format("OnBannerAdLoadFailedEvent:{0}_{1}", error.message,
                     engine::AdErrorCodeName(error.code)));
}

void AdsHandler::ShowBanner() {
  if (!IsInitSuccess) return;
  TryShowBanner = true;
  Service().ShowBanner(SDKBundle::GetBannerUnitID());
}

void AdsHandler::HideBanner() {
  // Without a unit ID there is no banner to address, so the service is not called.
  if (!IsInitSuccess || SDKBundle::GetBannerUnitID().empty()) return;
  Service().HideBanner(SDKBundle::GetBannerUnitID());
}

void AdsHandler::DestroyBanner() { Service().DestroyBanner(SDKBundle::GetBannerUnitID()); }

// Gives the banner's height in canvas units with the padding included: density times layout height
// is the height in pixels, and dividing by the canvas scale converts it. With density 3, layout
// height 50 and scale 2 this is 3 * 50 / 2 = 75, plus 10 makes 85.
float AdsHandler::GetBannerHeigh() {
  auto positive = [](float value) { return std::isfinite(value) && value > 0; };
  float designWidth = SDKBundle::GetCanvasDesignWidth();
  float designHeight = SDKBundle::GetCanvasDesignHeight();
  if (!positive(designWidth)) designWidth = 750;
  if (!positive(designHeight)) designHeight = 1334;
  float match = SDKBundle::GetCanvasMatchWidthOrHeight();
  // A match that is not finite becomes 0, which scales by width alone; std::clamp would let NaN
  // through.
  match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;

  float screenWidth = static_cast<float>(engine::Screen::width);
  float screenHeight = static_cast<float>(engine::Screen::height);
  // Without a usable screen size the last good height is returned. If there is none yet, the
  // screen is taken to be the design size, which gives a scale of 1.
  if (screenWidth < 1 || screenHeight <= 0) {
    if (m_hasValidBannerHeight) return m_lastValidBannerHeight;
    screenWidth = designWidth;
    screenHeight = designHeight;
  }
  // Blending the logarithms lets opposite ratios cancel out: at match 0.5, a screen twice the
  // design width and half the design height gives 2^(0.5 - 0.5) = 1, where a plain average of the
  // ratios would give 1.25.
  const float scale = std::exp2(std::log2(screenWidth / designWidth) * (1 - match) +
                                std::log2(screenHeight / designHeight) * match);
  float density = Service().GetScreenDensity();
  // Density is a divisor further down, so zero, negative and non-finite values are replaced by 1.
  if (!positive(density)) density = 1;
  float height = density * Service().GetBannerLayoutHeight() / scale;
  // Used when the layout height is zero or unusable. The adaptive height is asked for by width in
  // density-independent units: 1500 pixels at density 3 are passed as 500.
  if (!positive(height)) height = density * Service().GetAdaptiveBannerHeight(screenWidth / density) / scale;
  if (positive(height)) {
    // The padding is stored with the height, so the paths that return the remembered value must
    // not add it again.
    m_lastValidBannerHeight = height + BANNER_SAFE_PADDING_CANVAS;
    m_hasValidBannerHeight = true;
    return m_lastValidBannerHeight;
  }
  // 0 tells the caller that no height has been measured so far.
  return m_hasValidBannerHeight ? m_lastValidBannerHeight : 0;
}

}  // namespace Quenvar::Bundles
