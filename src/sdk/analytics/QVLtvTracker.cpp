/*
 * Each paid ad impression adds its revenue to a stored total, which is then compared with a table
 * of revenue tiers limited by living days. A tier reached for the first time becomes a queued
 * event, and a flush offers it to Facebook, AppsFlyer and GameAnalytics. The event stays queued
 * until every platform it requires has accepted it, and then a done key in the preferences takes
 * its place. Queue entry and done key together keep a tier from being queued twice.
 */
#include "sdk/analytics/QVLtvTracker.h"

#include <algorithm>
#include <exception>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/AdMediationService.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AppsFlyerMgr.h"
#include "sdk/analytics/FBMgr.h"
#include "sdk/analytics/PendingEventQueue.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/QVSDKTime.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using engine::PlayerPrefs;

struct LtvState {
  PendingEventQueue<PendingLtvEvent> pending{
      QVLtvTracker::TAG, QVLtvTracker::PENDING_KEY,
      "Load pending ltv events failed: ", QVLtvTracker::kMaxPendingEvents};
};

// Dropped with the game's singletons; the store keeps what must outlive a run.
LtvState& State() { return engine::PlainSingletonStorage<LtvState>::Get(); }

// The tier "qv_ltv_1d_5" is marked under "QV_LTV_DONE_qv_ltv_1d_5". The event name is part of the
// stored key, so a renamed tier counts as not yet sent.
std::string DoneKey(const std::string& eventName) { return QVLtvTracker::DONE_KEY_PREFIX + eventName; }

}  // namespace

void QVLtvTracker::Init() {
  engine::AdMediationService& ads = engine::AdMediationService::Instance();
  ads.rewarded.revenuePaid.AddListener(&QVLtvTracker::OnPaidEvent);
  ads.interstitial.revenuePaid.AddListener(&QVLtvTracker::OnPaidEvent);
  ads.banner.revenuePaid.AddListener(&QVLtvTracker::OnPaidEvent);
}

const std::vector<PendingLtvEvent>& QVLtvTracker::pending() { return State().pending.events(); }

void QVLtvTracker::OnPaidEvent(const std::string& /*adUnitId*/, const engine::AdInfo& impression) {
  try {
    // The new total is saved before the tiers are checked, so an exception in the check does not
    // lose the revenue.
    CheckTiers(IncreaseLtv(impression.revenue));
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("OnPaidEvent failed: ") + e.what());
  }
}

double QVLtvTracker::IncreaseLtv(double revenue) {
  const double total = PlayerPrefs::GetFloat(LTV_TOTAL_KEY, 0) + revenue;
  PlayerPrefs::SetFloat(LTV_TOTAL_KEY, static_cast<float>(total));
  PlayerPrefs::Save();
  return total;
}

// Bit mask of the platforms a new event must reach: with Facebook configured and AppsFlyer not, it
// is 1 | 4 = 5. GameAnalytics is required in every case.
int QVLtvTracker::ApplicablePlatforms() {
  return (FBMgr::IsConfigured() ? PLATFORM_FACEBOOK : 0) |
         (AppsFlyerMgr::IsConfigured() ? PLATFORM_APPSFLYER : 0) | PLATFORM_GAMEANALYTICS;
}

void QVLtvTracker::CheckTiers(double total) {
  const int livingDays = Bundles::QVSDKTime::Instance().LivingDays();
  if (livingDays < 0) return;
  PendingEventQueue<PendingLtvEvent>& queue = State().pending;
  queue.Load();
  bool queued = false;
  for (const Tier& tier : TIERS) {
    // With a total of 0.16 on living day 1, the 0.05, 0.10 and 0.15 one-day tiers and the two-day
    // tier all pass; on day 2 only "qv_ltv_2d_15" does.
    if (livingDays > tier.MaxLivingDays || total < tier.Threshold) continue;
    if (PlayerPrefs::GetInt(DoneKey(tier.EventName), 0) == 1) continue;
    const auto& events = queue.events();
    if (std::any_of(events.begin(), events.end(),
                    [&](const PendingLtvEvent& event) { return event.EventName == tier.EventName; }))
      continue;
    PendingLtvEvent event;
    event.SchemaVersion = SCHEMA_VERSION;
    // Fixed when the event is queued: a platform configured later is not added to it.
    event.RequiredPlatforms = ApplicablePlatforms();
    event.EventName = tier.EventName;
    // Later retries report this total, not the one reached by then.
    event.TotalLtv = total;
    queue.Append(std::move(event));
    queued = true;
  }
  if (queued) queue.Save();
  // Runs even when no tier was added, so each paid impression also retries events left from
  // before.
  FlushPending();
}

void QVLtvTracker::FlushPending() { State().pending.Flush(&QVLtvTracker::FlushOnce); }

void QVLtvTracker::FlushOnce() {
  PendingEventQueue<PendingLtvEvent>& queue = State().pending;
  queue.Load();
  bool changed = false;
  // Over a snapshot: a send may lead back here and queue more.
  const std::vector<PendingLtvEvent> snapshot = queue.events();
  for (const PendingLtvEvent& queued : snapshot) {
    // Looked up again by name, because the queue may have changed since the snapshot was taken.
    auto place =
        std::find_if(queue.events().begin(), queue.events().end(),
                     [&](const PendingLtvEvent& event) { return event.EventName == queued.EventName; });
    if (place == queue.events().end()) continue;
    PendingLtvEvent& event = *place;
    FBMgr& social = FBMgr::Instance();
    // The send comes last in the condition, so it happens only for a required, unsent and ready
    // platform. A refused send leaves the flag unset, and the next flush tries this platform again
    // without repeating those already done.
    if ((event.RequiredPlatforms & PLATFORM_FACEBOOK) != 0 && !event.FacebookSent && social.IsReady() &&
        !event.EventName.empty() &&
        social.TrackEvent(event.EventName, {{"value", event.TotalLtv}, {"currency", "USD"}})) {
      event.FacebookSent = true;
      changed = true;
    }
    AppsFlyerMgr& attribution = AppsFlyerMgr::Instance();
    if ((event.RequiredPlatforms & PLATFORM_APPSFLYER) != 0 && !event.AppsFlyerSent &&
        attribution.IsInitialized() &&
        attribution.LogEvent(event.EventName, {{"value", event.TotalLtv}, {"currency", "USD"}})) {
      event.AppsFlyerSent = true;
      changed = true;
    }
    if ((event.RequiredPlatforms & PLATFORM_GAMEANALYTICS) != 0 && !event.GameAnalyticsSent &&
        AnalyticsManager::IsGAReadyForUserValueEvent() &&
        AnalyticsManager::DispatchUserValueEventToGA(event.EventName)) {
      event.GameAnalyticsSent = true;
      changed = true;
    }
    const bool done = ((event.RequiredPlatforms & PLATFORM_FACEBOOK) == 0 || event.FacebookSent) &&
                      ((event.RequiredPlatforms & PLATFORM_APPSFLYER) == 0 || event.AppsFlyerSent) &&
                      ((event.RequiredPlatforms & PLATFORM_GAMEANALYTICS) == 0 || event.GameAnalyticsSent);
    if (!done) continue;
    // The done key is set before the event leaves the queue, so CheckTiers finds at least one of
    // the two and does not queue the tier again.
    PlayerPrefs::SetInt(DoneKey(event.EventName), 1);
    PlayerPrefs::Save();
    queue.events().erase(place);
    changed = true;
  }
  if (changed) queue.Save();
}

}  // namespace Quenvar::Analytics
