// The SDK bundle's clock: first-open date and instant, living days, counted minutes with their
// events, and the active play time.
#pragma once

#include <array>
#include <string>

#include "engine/core/DateTime.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Bundles {

// Minutes are counted on the game's (scaled) clock and sent as events; active play seconds are
// counted on the real clock while the app is in front, and saved at set boundaries.
class QVSDKTime : public Internal::SingletonMonoBehavior<QVSDKTime> {
 public:
  static constexpr const char* TAG = "[QVSDKTime]";
  static constexpr int MINUTES = 60;
  static constexpr int TEN_MINUTE_CUTDOWN = 10;
  static constexpr int TIME_LIMIT = 300;
  static constexpr int MAX_TIME = 49;
  static constexpr double ACTIVE_TIME_SAVE_INTERVAL_SECONDS = 300.0;
  static constexpr double ONE_MINUTE_SECONDS = 60.0;
  static constexpr double ONE_HOUR_SECONDS = 3600.0;
  static constexpr std::array<double, 7> ACTIVE_PLAY_FLUSH_BOUNDARY_SECONDS{600,  1200, 1800, 2700,
                                                                            3600, 7200, 10800};
  static constexpr const char* MINUTES_EVENT = "minutes";
  static constexpr const char* TEN_MINUTES_EVENT = "minutes_10";
  static constexpr const char* THOUSAND_MINUTES_EVENT = "minutes_thousand";

  static constexpr const char* COUNT_MINUTE_KEY = "QVSDK_COUNT_MINUTE_KEY";
  static constexpr const char* COUNT_TEN_MINUTE_KEY = "COUNT_TEN_MINUTE_KEY";
  static constexpr const char* FIRST_TIME_KEY = "QVSDK_FIRST_TIME_KEY";
  static constexpr const char* COUNT_DAY_KEY = "QVSDK_COUNT_DAY_KEY";
  static constexpr const char* PRECISE_FIRST_OPEN_UTC_TICKS_KEY = "QVSDK_PRECISE_FIRST_OPEN_UTC_TICKS";
  static constexpr const char* ACTIVE_PLAY_SECONDS_KEY = "QVSDK_ACTIVE_PLAY_SECONDS";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  // Whole UTC days from the first-open date to today.
  int LivingDays();
  engine::DateTime PreciseFirstOpenUtc();
  double ActivePlaySeconds();

  int CountMinutes() const { return m_countMinutes; }
  void SetCountMinutes(int minutes);
  int Count10Minutes() const { return m_count10Minutes; }
  void SetCount10Minutes(int blocks);
  int CountDayKey() const { return m_countDayKey; }
  void SetCountDayKey(int days);
  engine::DateTime FirstTime() const { return m_firstTime; }
  void SetFirstTime(engine::DateTime date);

 private:
  static engine::DateTime TodayUtc();
  void LogMinutesEvent();
  void CountMinute();
  void CountActivePlay();
  void EnsurePreciseTiming();
  void LoadPreciseFirstOpen();
  void LoadActivePlaySeconds();
  void SavePreciseActivePlayTime(bool flush);

  int m_countMinutes = -1;
  int m_count10Minutes = -1;
  int m_countDayKey = 0;
  engine::DateTime m_firstTime;
  bool m_firstTimeLoaded = false;
  float countTime = 0;
  bool m_preciseTimingInitialized = false;
  engine::DateTime m_preciseFirstOpenUtc;
  double m_activePlaySeconds = 0;
  double m_activePlaySecondsSinceCache = 0;
  bool m_activePlaySecondsDirty = false;
  bool m_isApplicationPaused = false;
  bool m_hasApplicationFocus = true;
  bool m_skipNextActiveTimeFrame = false;
};

}  // namespace Quenvar::Bundles
