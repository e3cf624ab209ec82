/*
 * Runs two separate clocks and keeps them in PlayerPrefs. Update adds scaled frame time to a
 * minute counter that drives the minute events, and unscaled frame time to an active play total
 * that grows only while the app is unpaused and focused. Start restores the minute count, the day
 * key and the first date, and takes a missing minute count as a first launch. The precise
 * first-open instant and the active total load on first use through EnsurePreciseTiming, so their
 * getters also work before Start.
 */
#include "sdk/core/QVSDKTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "sdk/analytics/QVMilestoneTracker.h"
#include "sdk/core/SDKBundle.h"
#include "sdk/core/TextTrim.h"

namespace Quenvar::Bundles {
namespace {

using engine::PlayerPrefs;

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// double, so saving and loading the total repeatedly adds no rounding drift.
std::string RoundTrip(double value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool ParseStoredDate(const std::string& text, engine::DateTime& date) {
  return !text.empty() && engine::DateTime::TryParse(text, date);
}

}  // namespace

engine::DateTime QVSDKTime::TodayUtc() { return engine::Clock::UtcNow().Date(); }

void QVSDKTime::Awake() {
  SingletonMonoBehavior::Awake();
  // The base Awake may leave this object destroyed; such an instance must neither load the timing
  // nor be kept across scenes.
  if (gameObject()->IsDestroyed()) return;
  EnsurePreciseTiming();
  gameObject()->DontDestroyOnLoad();
}

void QVSDKTime::Start() {
  // The engine reads and writes every date and number with the en-US rules already.
  m_countDayKey = PlayerPrefs::GetInt(COUNT_DAY_KEY, 0);
  m_countMinutes = PlayerPrefs::GetInt(COUNT_MINUTE_KEY, -1);
  m_count10Minutes = PlayerPrefs::GetInt(COUNT_TEN_MINUTE_KEY, -1);
  // Zero is a valid stored count, so only the -1 default marks a first launch.
  if (m_countMinutes >= 0) {
    engine::DateTime stored;
    if (!ParseStoredDate(PlayerPrefs::GetString(FIRST_TIME_KEY, ""), stored)) stored = TodayUtc();
    m_firstTime = engine::DateTime::SpecifyKind(stored, engine::DateTimeKind::Utc);
    m_firstTimeLoaded = true;
  } else {
    SetFirstTime(TodayUtc());
    SetCountMinutes(0);
    LogMinutesEvent();
  }
  // On the first day this stores 0, which leaves the key open; the first check on a later day
  // stores 1 or more, and that ends the first-day minute events for good.
  if (m_countDayKey <= 0) SetCountDayKey(LivingDays());
}

void QVSDKTime::Update() {
  CountMinute();
  CountActivePlay();
}

void QVSDKTime::CountMinute() {
  countTime += engine::Time::deltaTime;
  if (countTime < MINUTES) return;
  // The remainder is dropped and a frame counts at most one minute: 60.4 s gives one minute and
  // restarts from 0.
  countTime = 0;
  SetCountMinutes(m_countMinutes + 1);
  Analytics::QVMilestoneTracker::OnActiveMinutes(m_countMinutes);
  if (m_countMinutes % TEN_MINUTE_CUTDOWN == 0) {
    SetCount10Minutes(m_count10Minutes + 1);
    SDKBundle::TrackSingularCustomEvent(TEN_MINUTES_EVENT);
  }
  if (m_countMinutes < TIME_LIMIT) {
    LogMinutesEvent();
    // Checked after the event, so the minute that runs past UTC midnight is still logged as a
    // first-day minute.
    if (m_countDayKey <= 0) SetCountDayKey(LivingDays());
  }
}

void QVSDKTime::LogMinutesEvent() {
  SDKBundle::TrackCustomEvent(THOUSAND_MINUTES_EVENT, std::vector<nlohmann::json>{m_countMinutes});
  if (m_countDayKey <= 0 && m_countMinutes <= MAX_TIME) {
    SDKBundle::TrackCustomEvent(MINUTES_EVENT, std::vector<nlohmann::json>{m_countMinutes});
  }
}

void QVSDKTime::CountActivePlay() {
  if (m_isApplicationPaused || !m_hasApplicationFocus) return;
  // The first frame after a resume can carry the time spent in the background in its delta, so it
  // is not counted.
  if (m_skipNextActiveTimeFrame) {
    m_skipNextActiveTimeFrame = false;
    return;
  }
  double dt = engine::Time::unscaledDeltaTime;
  if (!std::isfinite(dt) || dt <= 0) return;
  // The stored total must be loaded before adding, because loading assigns m_activePlaySeconds and
  // would overwrite this step.
  EnsurePreciseTiming();
  double before = m_activePlaySeconds;
  m_activePlaySeconds += dt;
  m_activePlaySecondsSinceCache += dt;
  m_activePlaySecondsDirty = true;
  // The boundaries rise: this step crossed one exactly when it passed the first above the old total.
  static_assert(std::ranges::is_sorted(ACTIVE_PLAY_FLUSH_BOUNDARY_SECONDS));
  // upper_bound looks strictly above the old total. Going from 599.9 to 600.1 finds 600 and saves;
  // starting at exactly 600 finds 1200, so the same boundary does not save twice.
  const auto next = std::ranges::upper_bound(ACTIVE_PLAY_FLUSH_BOUNDARY_SECONDS, before);
  const bool crossed = next != ACTIVE_PLAY_FLUSH_BOUNDARY_SECONDS.end() && *next <= m_activePlaySeconds;
  if (crossed || m_activePlaySecondsSinceCache >= ACTIVE_TIME_SAVE_INTERVAL_SECONDS)
    SavePreciseActivePlayTime(true);
}

void QVSDKTime::OnApplicationPause(bool paused) {
  m_isApplicationPaused = paused;
  if (paused) {
    // A paused app can be killed without a quit callback, so the total is flushed now.
    SavePreciseActivePlayTime(true);
  } else {
    m_skipNextActiveTimeFrame = true;
  }
}

void QVSDKTime::OnApplicationFocus(bool focused) {
  m_hasApplicationFocus = focused;
  if (!focused) {
    SavePreciseActivePlayTime(true);
  } else {
    m_skipNextActiveTimeFrame = true;
  }
}

void QVSDKTime::OnApplicationQuit() { SavePreciseActivePlayTime(true); }

// Counts UTC calendar days, not 24-hour spans: first opened at 23:50, the result is 1 twenty
// minutes later. It loads the date itself when called before Start.
int QVSDKTime::LivingDays() {
  if (!m_firstTimeLoaded) {
    engine::DateTime stored;
    m_firstTime = ParseStoredDate(PlayerPrefs::GetString(FIRST_TIME_KEY, ""), stored) ? stored : TodayUtc();
    m_firstTimeLoaded = true;
  }
  return (TodayUtc() - m_firstTime.Date()).Days();
}

engine::DateTime QVSDKTime::PreciseFirstOpenUtc() {
  EnsurePreciseTiming();
  return m_preciseFirstOpenUtc;
}

double QVSDKTime::ActivePlaySeconds() {
  EnsurePreciseTiming();
  return m_activePlaySeconds;
}

void QVSDKTime::SetCountMinutes(int minutes) {
  m_countMinutes = minutes;
  PlayerPrefs::SetInt(COUNT_MINUTE_KEY, minutes);
}

void QVSDKTime::SetCount10Minutes(int blocks) {
  m_count10Minutes = blocks;
  PlayerPrefs::SetInt(COUNT_TEN_MINUTE_KEY, blocks);
}

void QVSDKTime::SetCountDayKey(int days) {
  m_countDayKey = days;
  PlayerPrefs::SetInt(COUNT_DAY_KEY, days);
}

void QVSDKTime::SetFirstTime(engine::DateTime date) {
  m_firstTime = date;
  m_firstTimeLoaded = true;
  PlayerPrefs::SetString(FIRST_TIME_KEY, date.ToString());
}

void QVSDKTime::EnsurePreciseTiming() {
  if (m_preciseTimingInitialized) return;
  LoadPreciseFirstOpen();
  LoadActivePlaySeconds();
  // Set last; until then SavePreciseActivePlayTime refuses to write, so an unloaded zero cannot
  // replace the stored total.
  m_preciseTimingInitialized = true;
}

void QVSDKTime::LoadPreciseFirstOpen() {
  std::string stored = Trim(PlayerPrefs::GetString(PRECISE_FIRST_OPEN_UTC_TICKS_KEY, ""));
  int64_t ticks = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
  // from_chars stops at the first character it cannot use, so the end check is what rejects text
  // such as "123abc".
  if (!stored.empty() && error == std::errc() && end == stored.data() + stored.size() && ticks >= 0 &&
      ticks <= engine::DateTime::kMaxTicks) {
    m_preciseFirstOpenUtc = engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Utc);
    return;
  }
  // Without a stored instant, takes the earlier of now and the midnight ending the stored first
  // date. With a first date of day 3, that is now on day 3, but the start of day 4 when run on day
  // 8.
  engine::DateTime candidate = engine::Clock::UtcNow();
  engine::DateTime firstDate;
  if (ParseStoredDate(PlayerPrefs::GetString(FIRST_TIME_KEY, ""), firstDate)) {
    engine::DateTime endOfDay =
        engine::DateTime::SpecifyKind(firstDate.Date().AddDays(1), engine::DateTimeKind::Utc);
    if (endOfDay < candidate) candidate = endOfDay;
  }
  m_preciseFirstOpenUtc = candidate;
  PlayerPrefs::SetString(PRECISE_FIRST_OPEN_UTC_TICKS_KEY, std::to_string(candidate.Ticks()));
  PlayerPrefs::Save();
}

void QVSDKTime::LoadActivePlaySeconds() {
  std::string stored = Trim(PlayerPrefs::GetString(ACTIVE_PLAY_SECONDS_KEY, ""));
  double seconds = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), seconds);
  if (!stored.empty() && error == std::errc() && end == stored.data() + stored.size() &&
      std::isfinite(seconds) && seconds >= 0) {
    m_activePlaySeconds = seconds;
    return;
  }
  // Seeds the total from the counted minutes, so 12 minutes become 720 s, and the -1 default is
  // clamped to 0.
  m_activePlaySeconds = std::max(0, PlayerPrefs::GetInt(COUNT_MINUTE_KEY, -1)) * ONE_MINUTE_SECONDS;
  PlayerPrefs::SetString(ACTIVE_PLAY_SECONDS_KEY, RoundTrip(m_activePlaySeconds));
  PlayerPrefs::Save();
}

// The dirty flag lets a focus loss followed by a pause write once. Without flush it stays set, so
// a later flushing call still commits the value.
void QVSDKTime::SavePreciseActivePlayTime(bool flush) {
  if (!m_preciseTimingInitialized || !m_activePlaySecondsDirty) return;
  PlayerPrefs::SetString(ACTIVE_PLAY_SECONDS_KEY, RoundTrip(m_activePlaySeconds));
  m_activePlaySecondsSinceCache = 0;
  if (flush) {
    PlayerPrefs::Save();
    m_activePlaySecondsDirty = false;
  }
}

}  // namespace Quenvar::Bundles
