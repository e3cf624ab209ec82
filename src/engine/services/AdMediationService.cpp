/*
 * Simulates an ad service inside the process: requests become delayed answers, and the answers
 * raise the callbacks. Later queues a closure against the frame counter, and RunFrame advances the
 * counter, runs what is due, then counts down the full-screen ad and the banner's impression
 * timer. A full-screen ad goes from Load into loaded_, from there through Show into showing_, and
 * ends in FinishShowing, whether by timeout or by closing. The banner keeps its own state and
 * shares only the queue and PayImpression.
 */
#include "engine/services/AdMediationService.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/EventLog.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

// Takes the event by value, so the service tag can be added before it is moved into the log.
void RecordCall(nlohmann::json event) {
  event["service"] = "ads";
  EventLog::Record(std::move(event));
}

}  // namespace

AdMediationService& AdMediationService::Instance() {
  return PlainSingletonStorage<AdMediationService>::Get();
}

std::optional<AdServiceBehaviour>& AdMediationService::BehaviourOverride() {
  static std::optional<AdServiceBehaviour> behaviour;
  return behaviour;
}

// Passing nullopt clears the override for the next construction only; a running service keeps the
// behaviour it has.
void AdMediationService::SetBehaviourOverride(std::optional<AdServiceBehaviour> behaviour) {
  BehaviourOverride() = std::move(behaviour);
  if (PlainSingletonStorage<AdMediationService>::Exists() && BehaviourOverride())
    Instance().behaviour_ = *BehaviourOverride();
}

AdMediationService::AdMediationService()
    : behaviour_(BehaviourOverride() ? *BehaviourOverride()
                                     : AdServiceBehaviour::FromJson(ServiceSettings::Section("ads"))) {}

AdMediationService::~AdMediationService() = default;

// Registers again when the current scene is not the one this service is attached to. Later and
// ShowBanner call it first because their work depends on RunFrame.
void AdMediationService::Sync() {
  Scene& scene = Scene::Current();
  if (FrameService::scene() != &scene) scene.AddFrameService(this);
}

// The delay is at least one frame: asked at frame 10 with 0 frames, the answer is due at 11. A
// full queue loses its front entry, so that request gets no callback.
void AdMediationService::Later(int frames, std::function<void()> run) {
  Sync();
  if (answers_.size() >= kMaxPendingAnswers) {
    answers_.pop_front();
    Log::Warning("Ad service: too many answers waiting, the oldest is dropped");
  }
  answers_.push_back({frame_ + std::max(1, frames), std::move(run)});
}

void AdMediationService::RecordPrivacy(const char* call, bool value) {
  RecordCall({{"call", call}, {"value", value}});
}

void AdMediationService::SetHasUserConsent(bool consent) {
  hasUserConsent_ = consent;
  RecordPrivacy("SetHasUserConsent", consent);
}

void AdMediationService::SetDoNotSell(bool doNotSell) {
  doNotSell_ = doNotSell;
  RecordPrivacy("SetDoNotSell", doNotSell);
}

// Requests after the first are ignored, even while the first is still waiting for its answer.
void AdMediationService::InitializeSdk() {
  if (initRequested_) return;
  initRequested_ = true;
  RecordCall({{"call", "InitializeSdk"},
              {"interstitialFill", AdServiceBehaviour::FillName(behaviour_.interstitialFill)},
              {"rewardedFill", AdServiceBehaviour::FillName(behaviour_.rewardedFill)},
              {"bannerFill", AdServiceBehaviour::FillName(behaviour_.bannerFill)}});
  Later(behaviour_.initFrames, [this] {
    // Set before the event, so listeners already see IsInitialized as true and can read the
    // country code.
    initialized_ = true;
    sdkInitialized.Invoke();
  });
}

void AdMediationService::TrackEvent(const std::string& name,
                                    const std::map<std::string, std::string>& parameters) {
  nlohmann::json event{{"call", "TrackEvent"}, {"name", name}};
  if (!parameters.empty()) event["parameters"] = parameters;
  RecordCall(std::move(event));
}

void AdMediationService::ShowMediationDebugger() { RecordCall({{"call", "ShowMediationDebugger"}}); }

void AdMediationService::SetVerboseLogging(bool verbose) {
  RecordCall({{"call", "SetVerboseLogging"}, {"value", verbose}});
}

// The creative number is the current count, which Load raises just before calling this, so the
// first filled load gives "creative-1". Other callers reuse the current number without raising it.
AdInfo AdMediationService::MakeInfo(AdFormat format, const std::string& adUnit) const {
  AdInfo info;
  info.adUnitIdentifier = adUnit;
  info.format = format;
  info.networkName = behaviour_.networkName;
  info.networkPlacement = adUnit;
  info.creativeIdentifier = "creative-" + std::to_string(creativeCount_);
  info.revenue = format == AdFormat::Rewarded       ? behaviour_.rewardedRevenue
                 : format == AdFormat::Interstitial ? behaviour_.interstitialRevenue
                                                    : behaviour_.bannerRevenue;
  return info;
}

AdServiceBehaviour::Fill AdMediationService::FillOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial:
      return behaviour_.interstitialFill;
    case AdFormat::Rewarded:
      return behaviour_.rewardedFill;
    case AdFormat::Banner:
      return behaviour_.bannerFill;
  }
  return behaviour_.interstitialFill;
}

// The fill is read when the answer runs, so a behaviour changed during the wait applies. Only None
// fails here; Fail lets the ad load and makes Show fail instead. A second load of the same format
// and unit replaces the stored ad.
void AdMediationService::Load(AdFormat format, const std::string& adUnit) {
  Later(behaviour_.loadFrames, [this, format, adUnit] {
    FullscreenCallbacks& callbacks = CallbacksOf(format);
    if (FillOf(format) == AdServiceBehaviour::Fill::None) {
      callbacks.loadFailed.Invoke(adUnit, AdErrorInfo{AdErrorCode::NoFill, "No Fill"});
      return;
    }
    ++creativeCount_;
    AdInfo info = MakeInfo(format, adUnit);
    loaded_[{format, adUnit}] = info;
    callbacks.loaded.Invoke(adUnit, info);
  });
}

bool AdMediationService::IsReady(AdFormat format, const std::string& adUnit) const {
  return loaded_.contains({format, adUnit});
}

void AdMediationService::Show(AdFormat format, const std::string& adUnit, const std::string& placement) {
  auto ad = loaded_.find({format, adUnit});
  FullscreenCallbacks& callbacks = CallbacksOf(format);
  // The causes are ranked: not loaded, then another ad showing, then a forced failure. An ad
  // refused because another is showing stays loaded and can be shown later.
  if (ad == loaded_.end() || showing_ || FillOf(format) == AdServiceBehaviour::Fill::Fail) {
    AdInfo info = ad != loaded_.end() ? ad->second : MakeInfo(format, adUnit);
    AdErrorInfo error = ad == loaded_.end() ? AdErrorInfo{AdErrorCode::FullscreenAdNotReady, "Ad not ready"}
                        : showing_
                            ? AdErrorInfo{AdErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing"}
                            : AdErrorInfo{AdErrorCode::AdDisplayFailed, "Ad failed to display"};
    // A failed display uses the ad up, as the real service does.
    if (ad != loaded_.end() && !showing_) loaded_.erase(ad);
    // The error and info are captured by value, since the loaded entry may be gone when the answer
    // runs.
    Later(1, [&callbacks, adUnit, error, info] { callbacks.displayFailed.Invoke(adUnit, error, info); });
    return;
  }
  // Copied before the erase, which invalidates the iterator.
  AdInfo info = ad->second;
  info.placement = placement;
  loaded_.erase(ad);
  // Set at once, a frame ahead of the overlay, so a second Show in between is refused as already
  // showing.
  showing_ = Showing{info, behaviour_.showSeconds, false};
  Later(1, [this, &callbacks, adUnit, info] {
    // The ad may have been closed, or closed and replaced, before this answer runs. Comparing
    // creative identifiers keeps a stale answer from displaying the newer ad.
    if (!showing_ || showing_->info.creativeIdentifier != info.creativeIdentifier) return;
    overlay_ = std::make_unique<AdOverlay>(*this);
    callbacks.displayed.Invoke(adUnit, info);
    PayImpression(info);
  });
}

void AdMediationService::PayImpression(const AdInfo& info) {
  RecordCall({{"call", "AdRevenuePaid"},
              {"format", AdFormatLabel(info.format)},
              {"adUnit", info.adUnitIdentifier},
              {"network", info.networkName},
              {"placement", info.placement},
              {"revenue", info.revenue}});
  // The banner needs its own branch because CallbacksOf maps every format but Rewarded to the
  // interstitial callbacks.
  if (info.format == AdFormat::Banner) {
    banner.revenuePaid.Invoke(info.adUnitIdentifier, info);
  } else {
    CallbacksOf(info.format).revenuePaid.Invoke(info.adUnitIdentifier, info);
  }
}

std::optional<AdInfo> AdMediationService::ShowingAd() const {
  if (!showing_) return std::nullopt;
  return showing_->info;
}

float AdMediationService::ShowingSecondsLeft() const {
  return showing_ ? std::max(0.0f, showing_->secondsLeft) : 0;
}

void AdMediationService::CloseShowingAd() {
  if (showing_) FinishShowing(false);
}

// Raises the callback directly, without the queue, and leaves the ad on screen.
void AdMediationService::ClickShowingAd() {
  if (!showing_) return;
  const AdInfo info = showing_->info;
  CallbacksOf(info.format).clicked.Invoke(info.adUnitIdentifier, info);
}

// Requires showing_ to be set; both callers check it. The info and the reward decision are taken
// before the reset, and the state is cleared before the callbacks, so a listener may show the next
// ad from inside them. The reward comes before hidden.
void AdMediationService::FinishShowing(bool playedThrough) {
  const AdInfo info = showing_->info;
  const bool rewardDue = playedThrough && info.format == AdFormat::Rewarded && !showing_->rewarded;
  showing_.reset();
  overlay_.reset();
  FullscreenCallbacks& callbacks = CallbacksOf(info.format);
  if (rewardDue) callbacks.receivedReward.Invoke(info.adUnitIdentifier, info);
  callbacks.hidden.Invoke(info.adUnitIdentifier, info);
}

// Replaces any earlier banner, and fixes the network and revenue in its info now rather than when
// the load completes.
void AdMediationService::CreateBanner(const std::string& adUnit) {
  banner_ = Banner{adUnit, true, false, false, 0, MakeInfo(AdFormat::Banner, adUnit)};
  RecordCall({{"call", "CreateBanner"}, {"adUnit", adUnit}});
  Later(behaviour_.loadFrames, [this, adUnit] {
    // Drops the answer if the banner was destroyed or replaced by one of another unit during the
    // wait.
    if (!banner_.created || banner_.adUnit != adUnit) return;
    if (behaviour_.bannerFill == AdServiceBehaviour::Fill::None) {
      banner.loadFailed.Invoke(adUnit, AdErrorInfo{AdErrorCode::NoFill, "No Fill"});
      return;
    }
    banner_.loaded = true;
    banner.loaded.Invoke(adUnit, banner_.info);
  });
}

void AdMediationService::ShowBanner(const std::string& adUnit) {
  if (!banner_.created || banner_.adUnit != adUnit || banner_.shown) return;
  Sync();
  banner_.shown = true;
  // A loaded banner starts with a full timer, so the next RunFrame pays an impression. One still
  // loading starts from zero, and its timer stands still until it is loaded.
  banner_.sinceImpression = banner_.loaded ? behaviour_.bannerRefreshSeconds : 0;
}

// The banner stays created and loaded, so showing it again needs no new load.
void AdMediationService::HideBanner(const std::string& adUnit) {
  if (banner_.adUnit == adUnit) banner_.shown = false;
}

void AdMediationService::DestroyBanner(const std::string& adUnit) {
  if (banner_.adUnit == adUnit) banner_ = Banner();
}

void AdMediationService::SetBannerBackgroundColor(const std::string& adUnit,
                                                  const std::array<float, 4>& color) {
  RecordCall({{"call", "SetBannerBackgroundColor"}, {"adUnit", adUnit}, {"color", color}});
}

float AdMediationService::GetBannerLayoutHeight() const {
  return banner_.created ? behaviour_.bannerHeightDp : 0;
}

// The step is inclusive: a width of 728 gives 90, while 727 gives the configured height.
float AdMediationService::GetAdaptiveBannerHeight(float widthDp) const {
  return widthDp >= 728 ? 90.0f : behaviour_.bannerHeightDp;
}

void AdMediationService::RunFrame() {
  ++frame_;
  // Answers due now run in the order they were asked; an answer may ask for more.
  std::vector<std::function<void()>> due;
  // Due answers are moved out before any runs, because a callback may call Later and change the
  // deque during iteration. Such new answers wait for a later frame.
  for (auto it = answers_.begin(); it != answers_.end();) {
    if (it->dueFrame <= frame_) {
      due.push_back(std::move(it->run));
      it = answers_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& run : due) run();

  // Without the overlay the countdown has not begun, so the frame between Show and display costs
  // no play time.
  if (showing_ && overlay_) {
    showing_->secondsLeft -= Time::unscaledDeltaTime;
    if (overlay_) overlay_->Refresh(ShowingSecondsLeft());
    // Comes after the refresh because finishing destroys the overlay.
    if (showing_->secondsLeft <= 0) FinishShowing(true);
  }
  if (banner_.shown && banner_.loaded) {
    banner_.sinceImpression += Time::unscaledDeltaTime;
    if (banner_.sinceImpression >= behaviour_.bannerRefreshSeconds) {
      // Time beyond the interval is discarded: with a refresh of 10 seconds, reaching 10.3 pays
      // once and restarts from 0.
      banner_.sinceImpression = 0;
      PayImpression(banner_.info);
    }
  }
}

}  // namespace engine
