/*
 * Decides when the game may show ads and passes the shows on to AdsHandler, whose close, reward
 * and failure events come back here. Init loads the stored counters and flags, seeds the
 * interstitial timer and subscribes to those events; until it has run, Update does nothing. Update
 * then advances the timer until an interstitial is due, and ResetInterTime restarts it when one is
 * shown, closes or fails, or when a reward is delivered. A rewarded request keeps its two
 * callbacks in members until the handler reports a reward or a failure, and the callback for that
 * outcome is moved out before the request is cleared.
 */
#include "sdk/ads/AdManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "sdk/ads/AdBehaviorLifecycleBridge.h"
#include "sdk/ads/AdBehaviorScoreService.h"
#include "sdk/ads/AdsHandler.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar {
namespace {

using Bundles::AdsHandler;
using Bundles::QVLog;
using Bundles::RewardShowType;
using Bundles::SDKBundle;
using Bundles::Internal::AdBehaviorScoreService;
using Bundles::Internal::LivingDaysAdActionType;
using engine::PlayerPrefs;

void Log(const std::string& message) { QVLog::Log(AdManager::TAG, message); }

bool Tiering() { return SDKBundle::IsEnableAdBehaviorScoreTiering(); }

// Stored flags are 1 or -1 and Init tests for 1, so the default passed to GetInt decides what a
// missing key means.
int Flag(bool value) { return value ? 1 : -1; }

// An exception_ptr cannot be inspected directly, so it is rethrown and caught again to reach its
// message; anything not derived from std::exception gets a fixed text.
std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

// Stored values, written straight to the store.

void AdManager::SetRewardAdCount(int count) {
  m_rewardAdCount = count;
  PlayerPrefs::SetInt(REWARD_AD_COUNT, count);
  LogAdCount("Reward", count, adCountList);
}

void AdManager::SetInterstitialAdCount(int count) {
  m_intertitialAdCount = count;
  PlayerPrefs::SetInt(INTERSTITIAL_AD_COUNT, count);
  LogAdCount("Interstitial", count, adCountList);
}

void AdManager::SetIsFirstOpen(bool value) {
  m_isFirstOpen = value;
  PlayerPrefs::SetInt(AD_IS_FIRST_OPEN, Flag(value));
}

void AdManager::SetIsRemoveAD(bool value) {
  m_isRemoveAD = value;
  PlayerPrefs::SetInt(REMOVE_AD_KEY, Flag(value));
}

// Reports a count only when it equals a milestone: with the list 1, 5, 10, 15, 20, a Reward count
// of 5 sends ad_Reward_Count_5 and 6 sends nothing.
void AdManager::LogAdCount(const char* name, int count, const std::vector<int>& milestones) {
  if (std::find(milestones.begin(), milestones.end(), count) == milestones.end()) return;
  const std::string event = engine::Format("ad_{0}_Count_{1}", name, count);
  SDKBundle::TrackFirebaseCustomEvent(event);
  SDKBundle::TrackSingularCustomEvent(event);
}

// The interstitial timer.

float AdManager::GetCurrentInterstitialInterval() const {
  if (Tiering()) return AdBehaviorScoreService::Instance().GetCurrentInterstitialCooldown();
  return SDKBundle::GetInterIntervalTime();
}

// The interval is read again at each restart, so a changed cooldown takes effect from the next
// wait on.
void AdManager::ResetInterTime() {
  curInterTime = 0;
  isReadyInterTime = false;
  interIntervalTime = GetCurrentInterstitialInterval();
}

void AdManager::Init() {
  // A second pass would subscribe the handlers again, and each ad event would then run twice.
  if (m_initialised) return;
  m_initialised = true;
  gameObject()->DontDestroyOnLoad();
  m_rewardAdCount = PlayerPrefs::GetInt(REWARD_AD_COUNT, 0);
  m_intertitialAdCount = PlayerPrefs::GetInt(INTERSTITIAL_AD_COUNT, 0);
  m_isRemoveAD = PlayerPrefs::GetInt(REMOVE_AD_KEY, -1) == 1;
  // A missing key reads as 1, so a fresh install counts as a first open; going through the setter
  // also writes that value back.
  SetIsFirstOpen(PlayerPrefs::GetInt(AD_IS_FIRST_OPEN, 1) == 1);

  if (Tiering()) {
    AdBehaviorScoreService::Instance().OnColdStart();
    Bundles::Internal::AdBehaviorLifecycleBridge::Instance();
  }
  if (SDKBundle::IsEnableOpenIntervalTime()) {
    // The choice needs the flag as loaded, so it is made before the flag is cleared below. This
    // branch alone clears it, so a launch with the opening interval switched off leaves it as it
    // was.
    const float open =
        IsFirstOpen() ? SDKBundle::GetFirstOpenInterIntervalTime() : SDKBundle::GetOpenInterIntervalTime();
    interIntervalTime = open;
    cutdownOpenTime = open;
    SetIsFirstOpen(false);
    PlayerPrefs::Save();
  } else {
    interIntervalTime = GetCurrentInterstitialInterval();
  }
  // The timer starts full: without an opening countdown, the first Update that reaches the timer
  // makes an interstitial due.
  curInterTime = interIntervalTime;

  // The subscriptions come before handler.Init(), so an event raised during the handler's start-up
  // is heard too.
  AdsHandler& handler = AdsHandler::Instance();
  handler.OnInterCloseEvent.Add([this] { OnInterClose(); });
  handler.OnRVCloseEvent.Add([this] { OnRVClose(); });
  handler.OnRVRewardUserEvent.Add([this] { OnRVRewardUser(); });
  handler.OnRVFailedToShowEvent.Add([this] { OnRVFailedToShow(); });
  handler.OnInterFailedToShowEvent.Add([this] { OnInterFailedToShow(); });
  handler.Init();
}

void AdManager::Update() {
  if (!m_initialised || !AdsHandler::Instance().IsInitSuccess) return;
  // Runs ahead of the remove-ads test, so a waiting banner is still served after RemoveAds.
  CheckBanner();
  if (IsRemoveAD() || isReadyInterTime) return;
  const float dt = engine::Time::deltaTime;
  // The normal timer stands still during the opening countdown. In the frame the countdown ends,
  // the normal interval replaces the opening one while curInterTime keeps its seeded value: with
  // 30 s opening and 60 s normal, about 30 s more are needed; with 60 and 30, an interstitial is
  // due in that same frame.
  if (cutdownOpenTime > 0) {
    cutdownOpenTime -= dt;
    if (cutdownOpenTime > 0) return;
    cutdownOpenTime = 0;
    interIntervalTime = GetCurrentInterstitialInterval();
  }
  curInterTime += dt;
  if (curInterTime >= interIntervalTime) {
    curInterTime = 0;
    isReadyInterTime = true;
  }
}

// A banner requested before the handler had created one is tried again once a second; ShowBannerAD
// ends the wait when it gets through.
void AdManager::CheckBanner() {
  if (!waitToShowBanner) return;
  curWaitBannerTime += engine::Time::deltaTime;
  if (curWaitBannerTime < 1) return;
  curWaitBannerTime = 0;
  if (AdsHandler::Instance().BannerInitialize) ShowBannerAD();
}

// Interstitials.

bool AdManager::IsInterstitialCanShow() const {
  if (cutdownOpenTime > 0 || IsRemoveAD() || !isReadyInterTime) return false;
  return AdsHandler::Instance().IsInterstitialADReady();
}

void AdManager::ShowInterstitialAD(const std::string& _adName) {
  if (cutdownOpenTime > 0) {
    Log("Skip Inter, CutDown Open Time");
    return;
  }
  if (IsRemoveAD() || !isReadyInterTime) {
    Log(engine::Format("Skip Inter, IsRemoveAD_{0}:InterTime_{1}", IsRemoveAD(), isReadyInterTime));
    return;
  }
  AdsHandler& handler = AdsHandler::Instance();
  if (!handler.IsInterstitialADReady()) return;
  if (!_adName.empty()) {
    SDKBundle::TrackCustomEvent(AdsHandler::AD_TOTAL_EVENT,
                                {"ad_aa_Interstitial_Showed:ad_" + _adName + "_Interstitial_Showed"});
  }
  handler.ShowInterstitialAD();
  SetInterstitialAdCount(InterstitialAdCount() + 1);
  // The wait starts over here and again when the ad closes, so in effect the interval is counted
  // from the close.
  ResetInterTime();
  IsPlayingAD = true;
}

// Rewarded ads.

bool AdManager::IsRewardADReady() const {
  AdsHandler& handler = AdsHandler::Instance();
  return handler.IsRewardADReady() ||
         (SDKBundle::IsEnableInterstitialAsReward() && handler.IsInterstitialADReady());
}

// Prefers the interstitial only when both last loads carry a valid revenue and its own is strictly
// higher: 0.02 against 0.015 picks the interstitial, while equal values keep the rewarded ad.
bool AdManager::ShouldUseInterForHighEcpm() const {
  const AdsHandler& handler = AdsHandler::Instance();
  return handler.HasValidRewardRevenue() && handler.HasValidInterstitialRevenue() &&
         handler.GetInterstitialRevenue() > handler.GetRewardRevenue();
}

void AdManager::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
  AdsHandler& handler = AdsHandler::Instance();
  const bool rewardReady = handler.IsRewardADReady();
  const bool interReady = handler.IsInterstitialADReady();
  const bool interAsReward = SDKBundle::IsEnableInterstitialAsReward();
  // Stored before the show, because the reward and failure events pick the callbacks up from these
  // members. A new request replaces the previous one.
  AdName = _adName;
  rewardDoneCallBack = std::move(doneCallBack);
  rewardFailedCallBack = std::move(failedCallBack);
  // The button click is recorded only when some ad can answer it.
  if ((rewardReady || (interReady && interAsReward)) && Tiering())
    AdBehaviorScoreService::Instance().AddLivingDaysAdRecord(LivingDaysAdActionType::ClickRewardAdBtn);

  auto event = [&] {
    SDKBundle::TrackCustomEvent(AdsHandler::AD_TOTAL_EVENT,
                                {"ad_aa_Reward_Showed:ad_" + _adName + "_Reward_Showed"});
  };
  // An interstitial that pays more goes first, then the rewarded ad, then the interstitial for
  // want of a rewarded one. The type passed on tells the handler whether a rewarded ad is worth
  // trying if the display fails.
  if (rewardReady && interReady && interAsReward && ShouldUseInterForHighEcpm()) {
    event();
    handler.ShowInterstitialAsReward(RewardShowType::HighEcpm);
    IsPlayingAD = true;
    Log("ShowRewardAD -> InterAsReward(HighEcpm)");
  } else if (rewardReady) {
    event();
    handler.ShowRewardAD();
    IsPlayingAD = true;
    Log("ShowRewardAD -> Reward");
  } else if (interReady && interAsReward) {
    event();
    handler.ShowInterstitialAsReward(RewardShowType::NotReady);
    IsPlayingAD = true;
    Log("ShowRewardAD -> InterAsReward(NotReady)");
  } else {
    // Moved out before the clearing, so the callback can itself start a new request without having
    // it wiped afterwards.
    auto failed = std::move(rewardFailedCallBack);
    ClearRewardRequest();
    if (failed) failed();
    Log("ShowRewardAD -> Failed, nothing ready");
  }
}

void AdManager::ClearRewardRequest() {
  AdName.clear();
  rewardDoneCallBack = nullptr;
  rewardFailedCallBack = nullptr;
}

// Clearing the request drops the failure callback too, so a rewarded request cannot report failure
// later. The routine takes done by value, which keeps it alive through the wait.
void AdManager::OnRVRewardUser() {
  auto done = std::move(rewardDoneCallBack);
  ClearRewardRequest();
  engine::Scene::Current().routines().Start(this, DeliverReward(std::move(done)));
}

// Every step runs even when an earlier one threw.
engine::Routine AdManager::DeliverReward(std::function<void()> done) {
  co_await engine::WaitForSecondsRealtime{kDelayRewardSeconds};
  try {
    if (done) done();
  } catch (...) {
    QVLog::LogE(TAG,
                engine::Format("Reward callback exception: {0}", ExceptionText(std::current_exception())));
  }
  try {
    SetRewardAdCount(RewardAdCount() + 1);
  } catch (...) {
    QVLog::LogE(TAG, engine::Format("Reward count exception: {0}", ExceptionText(std::current_exception())));
  }
  try {
    if (Tiering()) {
      AdBehaviorScoreService& score = AdBehaviorScoreService::Instance();
      score.AddLivingDaysAdRecord(LivingDaysAdActionType::GainRewardAd);
      score.RecordAdCompleted();
    }
  } catch (...) {
    QVLog::LogE(
        TAG, engine::Format("Reward score record exception: {0}", ExceptionText(std::current_exception())));
  }
  // Comes after the score records, so with tiering on the new cooldown is asked for once this ad
  // has been recorded.
  ResetInterTime();
}

void AdManager::OnRVFailedToShow() {
  IsPlayingAD = false;
  auto failed = std::move(rewardFailedCallBack);
  ClearRewardRequest();
  if (failed) failed();
}

// The reward has its own event, so closing touches neither the callbacks nor the timer.
void AdManager::OnRVClose() { IsPlayingAD = false; }

void AdManager::OnInterFailedToShow() {
  IsPlayingAD = false;
  ResetInterTime();
}

// Reached for plain interstitials only; one shown as a reward closes through OnRVClose.
void AdManager::OnInterClose() {
  IsPlayingAD = false;
  if (Tiering()) {
    AdBehaviorScoreService& score = AdBehaviorScoreService::Instance();
    score.AddLivingDaysAdRecord(LivingDaysAdActionType::ClosedInterAd);
    score.RecordAdCompleted();
  }
  ResetInterTime();
}

// Banner.

void AdManager::ShowBannerAD() {
  AdsHandler& handler = AdsHandler::Instance();
  if (handler.BannerInitialize) {
    waitToShowBanner = false;
    handler.ShowBanner();
  } else {
    waitToShowBanner = true;
  }
}

void AdManager::HideBannerAD() {
  // Cancels a pending request as well, so a banner created later does not appear by itself.
  waitToShowBanner = false;
  curWaitBannerTime = 0;
  AdsHandler::Instance().HideBanner();
}

void AdManager::DestoryannerAD() {
  waitToShowBanner = false;
  curWaitBannerTime = 0;
  AdsHandler::Instance().DestroyBanner();
}

bool AdManager::IsBannerADReady() const { return AdsHandler::Instance().IsBannerLoad; }

float AdManager::GetBannerHeigh() { return AdsHandler::Instance().GetBannerHeigh(); }

void AdManager::RemoveAds() {
  // Holds back interstitials only: the rewarded and banner paths do not test this flag.
  SetIsRemoveAD(true);
  Log("Remove Inter AD Success!");
}

}  // namespace Quenvar
