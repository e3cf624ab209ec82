#include "framework/TimeMgr.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "framework/Engine.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "meta/ADHelper.h"
#include "meta/MissionType.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::Clock;
using engine::DateTime;

TimeMgr::TimeMgr() : COUNT_MINUTE_KEY("CountMinute"), COUNT_DAY_KEY("CountDay") {}

DateTime TimeMgr::Today() { return Clock::Now().Date(); }

void TimeMgr::Init() {
  m_isNewPlayer = LocalSave::GetBool(IS_NEW_PLAYER, true);
  m_countDay = LocalSave::GetInt(COUNT_DAY_KEY, 0);
  m_countMinute = LocalSave::GetInt(COUNT_MINUTE_KEY, 0);

  std::string todayText = Today().ToString();
  std::string text = LocalSave::GetString(LAST_DATE_TIME, todayText);
  if (!DateTime::TryParse(text, m_lastDateTime)) {
    // A damaged date must not stop the game: start counting days from today.
    Log::Error(std::string("TimeMgr: ") + LAST_DATE_TIME + " holds \"" + text +
               "\", not a date; read as today");
    text = todayText;
    DateTime::TryParse(text, m_lastDateTime);
  }
  if (m_isNewPlayer) {
    LocalSave::SetString(LAST_DATE_TIME, text);
    SetIsNewPlayer(false);
  }
  CheckDayInterval();
}

bool TimeMgr::CheckDayInterval() {
  dayInterval = (Today() - m_lastDateTime).Days();
  if (dayInterval < 1) return false;
  SetLastDateTime(Today());
  dayInterval = 0;
  ADHelper::Instance().ResetRewardPlusCount();
  Send::SendMsg(SendType::AfterOneDay);
  return true;
}

std::string TimeMgr::GetNexDayIntervalDes() {
  if (dayInterval >= 1 || CheckDayInterval()) return "00:00:00";
  return (m_lastDateTime.AddDays(1) - Clock::Now()).ToString("hh\\:mm\\:ss");
}

int64_t TimeMgr::GetTimeStamp(bool inSeconds) { return GetTimeStamp(Clock::UtcNow(), inSeconds); }

int64_t TimeMgr::GetTimeStamp(DateTime date, bool inSeconds) {
  double ticks = static_cast<double>(date.Ticks() - DateTime::kUnixEpochTicks);
  double units =
      inSeconds ? ticks / engine::TimeSpan::kTicksPerSecond : ticks / engine::TimeSpan::kTicksPerMillisecond;
  // Round to nearest, a tie to the even number.
  return static_cast<int64_t>(std::nearbyint(units));
}

std::string TimeMgr::GetTimeDesc() { return Clock::Now().ToString(); }

void TimeMgr::SetCountMinute(int value) {
  m_countMinute = value;
  LocalSave::SetInt(COUNT_MINUTE_KEY, value);
}

void TimeMgr::SetCountDay(int value) {
  m_countDay = value;
  LocalSave::SetInt(COUNT_DAY_KEY, value);
}

void TimeMgr::SetLastDateTime(DateTime value) {
  m_lastDateTime = value;
  LocalSave::SetString(LAST_DATE_TIME, value.ToString());
}

void TimeMgr::SetIsNewPlayer(bool value) {
  m_isNewPlayer = value;
  LocalSave::SetBool(IS_NEW_PLAYER, value);
}

void TimeMgr::Update() {
  float dt = Time::deltaTime;
  autoSaveTimer += dt;
  if (autoSaveTimer >= autoSaveDuration) {
    autoSaveTimer = 0;
    LocalSave::SaveAll();
  }
  if (WorldMgr::Instance().SecondIncome() == 0) return;

  secondTime += dt;
  if (secondTime >= 1) {
    secondTime = 0;
    Send::SendMsg(SendType::RefreshRewardPlusTime, {GetNexDayIntervalDes()});
  }
  countTime += dt;
  if (countTime >= 60) {
    countTime = 0;
    SetCountMinute(m_countMinute + 1);
    Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 0});
  }
}

}  // namespace rw
