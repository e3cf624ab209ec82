/*
 * Tracks one boost kind by comparing its saved end with the current timestamp, so frame time
 * decides only how often it looks. AddTime moves the end, and CountTime turns the kind off once
 * the end is reached and reports the time left.
 */
#include "meta/BoostTimer.h"

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "framework/refdata/RefBoost.h"
#include "meta/BoostMgr.h"

namespace rw {

BoostTimer::BoostTimer(BoostType type_)
    : type(type_),
      m_totalTime("BoostTotalTime_" + EnumName(type_), 0),
      m_lastTime("BoostLastTime_" + EnumName(type_), 0) {
  // The first row of this kind supplies the multiple and icon; without one the multiple stays 1.
  for (const auto& entry : RefBoost::cacheMap()) {
    if (entry.row->BoostType != type) continue;
    multiple = entry.row->Multiple;
    iconStr = entry.row->IconStr;
    break;
  }
  LoadTotalTime();
  m_lastTime.Load();
  CountTime();
}

void BoostTimer::LoadTotalTime() {
  totalTime_ = 0;
  if (!m_totalTime.Load()) return;
  if (m_totalTime.Get() > TimeMgr::GetTimeStamp(true) + kMaxAheadSeconds) {
    LocalSave::ReportDamaged(m_totalTime.Key(), engine::IntToText(m_totalTime.Get()), "far in the future",
                             "0");
    return;
  }
  totalTime_ = m_totalTime.Get();
}

void BoostTimer::SetTotalTime(int64_t value) {
  totalTime_ = value;
  m_totalTime.Set(value);
}

void BoostTimer::Advance() {
  curTime += engine::Time::deltaTime;
  if (curTime < refreshTime) return;
  curTime = 0;
  CountTime();
}

void BoostTimer::AddTime(int64_t seconds) {
  const int64_t now = TimeMgr::GetTimeStamp(true);
  // A passed end is first pulled up to now, or the idle time would swallow the new seconds: with
  // an end of 1000, now 5000 and 600 added, the run ends at 5600, not 1600.
  if (totalTime_ <= now) {
    SetTotalTime(now);
    m_lastTime.Set(now);
  }
  SetTotalTime(totalTime_ + seconds);
  inUse = true;
  BoostMgr::Instance().SetTotalMul();
}

void BoostTimer::CountTime() {
  const int64_t now = TimeMgr::GetTimeStamp(true);
  if (now < totalTime_) {
    inUse = true;
  } else if (inUse) {
    // Cleared before the call, because SetTotalMul sums the timers still in use.
    inUse = false;
    BoostMgr::Instance().SetTotalMul();
  }
  OffestTime = totalTime_ - now;
  Send::SendMsg(SendType::BoostTime, {type, OffestTime, multiple});
}

void BoostTimer::SaveLastTime() { m_lastTime.Set(TimeMgr::GetTimeStamp(true)); }

}  // namespace rw
