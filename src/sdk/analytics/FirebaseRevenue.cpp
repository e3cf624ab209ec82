// The app-analytics client's ad revenue: every paid impression, the cumulative thresholds with their
// stored queue of unsent events, and the play-time and since-first-open windows.
#include <exception>

#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediationService.h"
#include "sdk/analytics/FirebaseMgr.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/QVSDKTime.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using Bundles::QVSDKTime;
using engine::AppAnalyticsParameter;
using engine::PlayerPrefs;

// The running sum of each threshold is stored under its preference key, so changing a key here
// starts that sum again from zero on the next load.
std::vector<AdRevenueThreshold> Thresholds() {
  return {{0.01f, "Total_Ads_Revenue_001", "AD_REVENUE_001"},
          {0.02f, "Total_Ads_Revenue_002", "AD_REVENUE_002"},
          {0.03f, "Total_Ads_Revenue_003", "AD_REVENUE_003"},
          {0.05f, "Total_Ads_Revenue_005", "AD_REVENUE_005"},
          {0.10f, "Total_Ads_Revenue_01", "AD_REVENUE_01"}};
}

// Windows over active play time, in seconds: 600 is 10 minutes and 10800 is 3 hours.
std::vector<FilteredAdRevenueEvent> PlayTimeWindows() {
  return {
      {600, "QV_Ad_Play10M", "QV_AD_PLAY_10M_REVENUE"},  {1200, "QV_Ad_Play20M", "QV_AD_PLAY_20M_REVENUE"},
      {1800, "QV_Ad_Play30M", "QV_AD_PLAY_30M_REVENUE"}, {2700, "QV_Ad_Play45M", "QV_AD_PLAY_45M_REVENUE"},
      {3600, "QV_Ad_Play1H", "QV_AD_PLAY_1H_REVENUE"},   {7200, "QV_Ad_Play2H", "QV_AD_PLAY_2H_REVENUE"},
      {10800, "QV_Ad_Play3H", "QV_AD_PLAY_3H_REVENUE"}};
}

// Windows over wall-clock time since the first open, in seconds: 86400 is 24 hours.
std::vector<FilteredAdRevenueEvent> AfterFirstOpenWindows() {
  return {{86400, "QV_Ad_After24H_001", "QV_AD_AFTER_24H_REVENUE"},
          {172800, "QV_Ad_After48H_001", "QV_AD_AFTER_48H_REVENUE"}};
}

// What a revenue event of the app-analytics service carries besides its name.
std::vector<AppAnalyticsParameter> RevenueParameters(double value) {
  return {{"ad_platform", "AppLovin"}, {"value", value}, {"currency", "USD"}};
}

}  // namespace

FirebaseMgr::FirebaseMgr()
    : m_pendingRevenueEvents(TAG, PENDING_REVENUE_EVENTS_KEY,
                             "Load pending revenue events failed: ", kMaxPendingRevenueEvents) {}

// Rebuilds the tables from the constants, then fills in the sums of earlier runs; a key never
// written counts as 0. The queue of unsent events is read at the end.
void FirebaseMgr::LoadRevenueAccumulators() {
  m_adRevenueThresholds = Thresholds();
  for (AdRevenueThreshold& threshold : m_adRevenueThresholds)
    threshold.AccumulatedRevenue = PlayerPrefs::GetFloat(threshold.PrefsKey, 0);
  m_adRevenuePlayTimeEvents = PlayTimeWindows();
  m_adRevenueAfterFirstOpenEvents = AfterFirstOpenWindows();
  for (auto* windows : {&m_adRevenuePlayTimeEvents, &m_adRevenueAfterFirstOpenEvents}) {
    for (FilteredAdRevenueEvent& window : *windows)
      window.AccumulatedRevenue = PlayerPrefs::GetFloat(window.PrefsKey, 0);
  }
  LoadPendingRevenueEvents();
}

// The listeners capture nothing and look the instance up on each impression, so they hold no
// pointer to this object.
void FirebaseMgr::SubscribeToPaidEvents() {
  engine::AdMediationService& ads = engine::AdMediationService::Instance();
  ads.rewarded.revenuePaid.AddListener([](const std::string& adUnitId, const engine::AdInfo& impression) {
    Instance().OnRewardedPaidEvent(adUnitId, impression);
  });
  ads.interstitial.revenuePaid.AddListener([](const std::string& adUnitId, const engine::AdInfo& impression) {
    Instance().OnInterstitialPaidEvent(adUnitId, impression);
  });
  ads.banner.revenuePaid.AddListener([](const std::string& adUnitId, const engine::AdInfo& impression) {
    Instance().OnBannerPaidEvent(adUnitId, impression);
  });
}

void FirebaseMgr::OnRewardedPaidEvent(const std::string&, const engine::AdInfo& impression) {
  OnPaidEvent(impression, FirebaseAdType::Rewarded);
}

void FirebaseMgr::OnInterstitialPaidEvent(const std::string&, const engine::AdInfo& impression) {
  OnPaidEvent(impression, FirebaseAdType::Interstitial);
}

void FirebaseMgr::OnBannerPaidEvent(const std::string&, const engine::AdInfo& impression) {
  OnPaidEvent(impression, FirebaseAdType::Banner);
}

void FirebaseMgr::OnPaidEvent(const engine::AdInfo& impression, FirebaseAdType adType) {
  // An impression that arrives before initialisation is dropped whole: it is neither logged nor
  // added to a sum.
  if (!isInit_) return;
  const double revenue = impression.revenue;
  const std::vector<AppAnalyticsParameter> parameters{{"ad_platform", "AppLovin"},
                                                      {"ad_source", impression.networkName},
                                                      {"ad_unit_name", impression.adUnitIdentifier},
                                                      {"ad_format", engine::AdFormatLabel(impression.format)},
                                                      {"value", revenue},
                                                      {"currency", "USD"}};
  const int livingDays = QVSDKTime::Instance().LivingDays();
  // Both ends are inclusive. Outside the range, negative day counts included, the thresholds and
  // play-time windows stay untouched; only the plain revenue event and the since-first-open
  // windows still get the impression.
  if (livingDays >= 0 && livingDays <= GRT_USER_LIFETIME_MAX_DAYS) {
    Log_Event("ad_impression", parameters);
    Log_Event("Ad_Impression_Revenue", parameters);
    TrackFilteredFirebaseAdRevenueEvents(revenue, adType, true);
    // Each threshold sums on its own, so one impression may complete several.
    for (AdRevenueThreshold& threshold : m_adRevenueThresholds) {
      // With 0.004 accumulated and an impression of 0.007, the total of 0.011 completes the 0.01
      // threshold, which sends 0.011 and restarts at 0. A 0.02 threshold holding the same 0.004
      // just stores 0.011.
      const double total = revenue + threshold.AccumulatedRevenue;
      if (total >= threshold.Threshold) {
        // The event carries the whole total, the part above the threshold included, so the sum
        // restarts at zero and not at the remainder. It can be cleared before the send because
        // LogRevenueEvent queues the total until it has gone out.
        threshold.AccumulatedRevenue = 0;
        PlayerPrefs::SetFloat(threshold.PrefsKey, 0);
        LogRevenueEvent(threshold.EventName, total);
        LogTotalRevenue(total);
      } else {
        threshold.AccumulatedRevenue = static_cast<float>(total);
        PlayerPrefs::SetFloat(threshold.PrefsKey, threshold.AccumulatedRevenue);
      }
    }
  } else {
    Log_Event("Ad_Impression_Revenue", parameters);
    TrackFilteredFirebaseAdRevenueEvents(revenue, adType, false);
  }
  PlayerPrefs::Save();
}

void FirebaseMgr::TrackFilteredFirebaseAdRevenueEvents(double revenue, FirebaseAdType adType,
                                                       bool withinLifetime) {
  // A standard exception stops here with a log line, so OnPaidEvent still goes on to its
  // thresholds and its save.
  try {
    QVSDKTime& time = QVSDKTime::Instance();
    const double sinceFirstOpen = (engine::Clock::UtcNow() - time.PreciseFirstOpenUtc()).TotalSeconds();
    for (FilteredAdRevenueEvent& window : m_adRevenueAfterFirstOpenEvents)
      TrackFilteredWindow(window, sinceFirstOpen, revenue);
    // Since-first-open windows count every ad format; play-time windows leave out banners and
    // impressions outside the lifetime range.
    if (adType == FirebaseAdType::Banner || !withinLifetime) return;
    const double activePlay = time.ActivePlaySeconds();
    for (FilteredAdRevenueEvent& window : m_adRevenuePlayTimeEvents)
      TrackFilteredWindow(window, activePlay, revenue);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("Filtered Firebase ad revenue event failed: ") + e.what());
  }
}

// Revenue is summed from the first impression, also before the required time has passed. For a 600
// s window, 0.02 at 300 s is only stored; 0.03 at 650 s makes 0.05, which is sent if it reaches
// the minimum value. The window stays open after a send, so a new sum can send the event again.
bool FirebaseMgr::TrackFilteredWindow(FilteredAdRevenueEvent& window, double elapsedSeconds, double revenue) {
  const double total = window.AccumulatedRevenue + revenue;
  // The send comes last in the condition, so it is tried only once time and value are both
  // reached. If it returns false, the total is kept and the next impression tries again with more.
  const bool sent = elapsedSeconds >= window.RequiredSeconds && total >= FILTERED_AD_REVENUE_MIN_VALUE &&
                    Log_Event(window.EventName, RevenueParameters(total));
  window.AccumulatedRevenue = sent ? 0.0f : static_cast<float>(total);
  PlayerPrefs::SetFloat(window.PrefsKey, window.AccumulatedRevenue);
  return sent;
}

void FirebaseMgr::LogRevenueEvent(const std::string& eventName, double total) {
  // The stored queue must be in memory before the save below, which would otherwise write over
  // events left by an earlier run.
  LoadPendingRevenueEvents();
  PendingRevenueEvent event;
  event.SchemaVersion = PENDING_REVENUE_SCHEMA_VERSION;
  event.RequiredPlatforms = REVENUE_PLATFORM_FIREBASE;
  event.EventName = eventName;
  event.TotalRevenue = total;
  m_pendingRevenueEvents.Append(std::move(event));
  // Saved before the flush, so the event is already in the store if the run ends during the send.
  m_pendingRevenueEvents.Save();
  FlushPendingRevenueEvents();
}

void FirebaseMgr::LoadPendingRevenueEvents() {
  if (m_pendingRevenueEvents.loaded()) return;
  m_pendingRevenueEvents.Load();
  bool upgraded = false;
  for (PendingRevenueEvent& event : m_pendingRevenueEvents.events()) {
    // Records of version 2 or lower are rewritten to the current version, their required platforms
    // replaced and not merged; newer ones stay as read.
    if (event.SchemaVersion > 2) continue;
    event.SchemaVersion = PENDING_REVENUE_SCHEMA_VERSION;
    event.RequiredPlatforms = REVENUE_PLATFORM_FIREBASE;
    upgraded = true;
  }
  if (upgraded) m_pendingRevenueEvents.Save();
}

void FirebaseMgr::FlushPendingRevenueEvents() {
  // A call made while a pass is running returns at once and only asks the queue for another pass,
  // which makes it harmless for a send to lead back here.
  m_pendingRevenueEvents.Flush([this] { FlushPendingRevenueEventsOnce(); });
}

void FirebaseMgr::FlushPendingRevenueEventsOnce() {
  LoadPendingRevenueEvents();
  std::vector<PendingRevenueEvent>& queue = m_pendingRevenueEvents.events();
  bool changed = false;
  // Over a snapshot: a send may lead back here and queue more.
  const std::vector<PendingRevenueEvent> snapshot = queue;
  for (const PendingRevenueEvent& pending : snapshot) {
    const bool required = (pending.RequiredPlatforms & REVENUE_PLATFORM_FIREBASE) != 0;
    // Before initialisation nothing is sent, and the events that need this service stay queued.
    if (!required || pending.FirebaseSent || !isInit_) continue;
    if (!Log_Event(pending.EventName, RevenueParameters(pending.TotalRevenue))) continue;
    // The queue may have grown or dropped its oldest event during the send, so the entry is found
    // again by name and total, not by position. Of two equal unsent entries, each send marks one
    // and stops, so both are accounted for.
    for (PendingRevenueEvent& event : queue) {
      if (event.EventName == pending.EventName && event.TotalRevenue == pending.TotalRevenue &&
          !event.FirebaseSent) {
        event.FirebaseSent = true;
        break;
      }
    }
    changed = true;
  }
  const std::size_t before = queue.size();
  // Entries that do not require this service are removed too, as nothing here would ever mark them
  // sent.
  std::erase_if(queue, [](const PendingRevenueEvent& event) {
    return (event.RequiredPlatforms & REVENUE_PLATFORM_FIREBASE) == 0 || event.FirebaseSent;
  });
  if (changed || queue.size() != before) m_pendingRevenueEvents.Save();
}

}  // namespace Quenvar::Analytics
