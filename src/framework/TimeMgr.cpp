#include "framework/TimeMgr.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "framework/FrameworkHooks.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "types/MissionType.h"

namespace rw {

using engine::Clock;
using engine::DateTime;

DateTime TimeMgr::Today() { return Clock::Now().Date(); }

void TimeMgr::Init() {
  m_isNewPlayer.Load();
  m_countDay.Load();
  m_countMinute.Load();
  // A damaged date must not stop the game: it is read as today, and days count from there.
  m_lastDateTime.Load(Today());
  if (m_isNewPlayer) {
    SetLastDateTime(m_lastDateTime);
    SetIsNewPlayer(false);
  }
  CheckDayInterval();
}

bool TimeMgr::CheckDayInterval() {
  dayInterval = (Today() - m_lastDateTime).Days();
  if (dayInterval < 1) return false;
  SetLastDateTime(Today());
  dayInterval = 0;
  FrameworkHooks::Instance().resetRewardPlusCount();
  Send::SendMsg(SendType::AfterOneDay);
  return true;
}

std::string TimeMgr::GetNexDayIntervalDes() {
  if (dayInterval >= 1 || CheckDayInterval()) return "00:00:00";
  return (m_lastDateTime.Get().AddDays(1) - Clock::Now()).ToString("hh\\:mm\\:ss");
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

void TimeMgr::Update() {
  float dt = engine::Time::deltaTime;
  autoSaveTimer += dt;
  if (autoSaveTimer >= autoSaveDuration) {
    autoSaveTimer = 0;
    LocalSave::SaveAll();
  }
  if (FrameworkHooks::Instance().secondIncome() == 0) return;

  secondTime += dt;
  if (secondTime >= 1) {
    secondTime = 0;
    Send::SendMsg(SendType::RefreshRewardPlusTime, {GetNexDayIntervalDes()});
  }
  countTime += dt;
  if (countTime >= 60) {
    countTime = 0;
    // The count stops at the largest int rather than wrapping round to a negative one.
    if (m_countMinute < std::numeric_limits<int>::max()) SetCountMinute(m_countMinute + 1);
    Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 0});
  }
}

}  // namespace rw
