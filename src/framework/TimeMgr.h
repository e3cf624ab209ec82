#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "framework/SavedField.h"
#include "framework/Singleton.h"

namespace rw {

// The game's clock: local day changes, UTC time stamps, the countdown to the next day, minutes
// of play, and the flush of the preference store every 60 s.
class TimeMgr : public Singleton<TimeMgr> {
 public:
  static constexpr const char* LAST_DATE_TIME = "LAST_DATE_TIME";
  static constexpr const char* IS_NEW_PLAYER = "IS_NEW_PLAYER";

  void Init();
  void Update();
  void StartBattle() { CheckDayInterval(); }
  void Clear() {}

  // True, once, when a new local day began since the recorded one.
  bool CheckDayInterval();
  // Time left until the next local day, "hh:mm:ss".
  std::string GetNexDayIntervalDes();

  static int64_t GetTimeStamp(bool inSeconds);
  static int64_t GetTimeStamp(engine::DateTime date, bool inSeconds);
  static std::string GetTimeDesc();

  int CountMinute() const { return m_countMinute; }
  void SetCountMinute(int value) { m_countMinute.Set(value); }
  int CountDay() const { return m_countDay; }
  void SetCountDay(int value) { m_countDay.Set(value); }
  engine::DateTime LastDateTime() const { return m_lastDateTime; }
  void SetLastDateTime(engine::DateTime value) { m_lastDateTime.Set(value); }
  bool IsNewPlayer() const { return m_isNewPlayer; }
  void SetIsNewPlayer(bool value) { m_isNewPlayer.Set(value); }

  float autoSaveTimer = 0;
  float autoSaveDuration = 60;
  float secondTime = 1;
  float countTime = 0;
  int dayInterval = 0;

 private:
  static engine::DateTime Today();

  const char* COUNT_MINUTE_KEY = "CountMinute";
  const char* COUNT_DAY_KEY = "CountDay";
  SavedField<int> m_countMinute{COUNT_MINUTE_KEY, 0, SavedRange<int>{0, std::numeric_limits<int>::max()}};
  SavedField<int> m_countDay{COUNT_DAY_KEY, 0, SavedRange<int>{0, std::numeric_limits<int>::max()}};
  // Its default, today's date, is known only when Init loads it.
  // A recorded day the countdown can still add a day to.
  SavedField<engine::DateTime> m_lastDateTime{
      LAST_DATE_TIME,
      {},
      SavedRange<engine::DateTime>{{}, engine::DateTime::FromTicks(engine::DateTime::kMaxTicks).AddDays(-1)}};
  SavedField<bool> m_isNewPlayer{IS_NEW_PLAYER, true};
};

}  // namespace rw
