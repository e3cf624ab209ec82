/*
 * Turns the saved time stamp into a capped number of seconds and broadcasts it as OfflineTimeGain
 * on resume; Init must run first, as OnPause ignores calls until then.
 */
#include "meta/OfflineMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "meta/CEOMgr.h"

namespace rw {

void OfflineMgr::Init() {
  m_offlineDate.Load();
  hasInit = true;
}

int64_t OfflineMgr::CountOffTime() const {
  // A stamp of 0, the field's default, counts as no time away.
  int64_t away = m_offlineDate == 0 ? 0 : TimeMgr::GetTimeStamp(true) - m_offlineDate;
  float capSeconds =
      CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime) * 60.0f + static_cast<float>(maxOffTime);
  return std::min<int64_t>(away, static_cast<int64_t>(capSeconds));
}

void OfflineMgr::OnPause(bool pause) {
  if (!hasInit) return;
  if (pause) {
    SetOfflineDate(TimeMgr::GetTimeStamp(true));
    return;
  }
  // Counted before the new stamp below, which would otherwise bring it to about 0.
  int64_t off = CountOffTime();
  engine::Log::Info("OffTime :" + engine::IntToText(off));
  SetOfflineDate(TimeMgr::GetTimeStamp(true));
  Send::SendMsg(SendType::OfflineTimeGain, {off});
}

}  // namespace rw
