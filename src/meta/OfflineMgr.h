#pragma once

#include <cstdint>
#include <limits>

#include "framework/SavedField.h"
#include "framework/Singleton.h"

namespace rw {

// Measures the time the player was away: every pause, focus loss and quit stamps the moment,
// every resume and every start of play settles the time since the last stamp.
class OfflineMgr : public Singleton<OfflineMgr> {
 public:
  static constexpr const char* OFFLINE_DATE = "OfflineDate";

  void Init();
  void OnPause(bool pause);
  // Seconds away since the last stamp, capped by 300 s plus a minute per point of the CEO skill.
  int64_t CountOffTime() const;

  int64_t OfflineDate() const { return m_offlineDate; }
  void SetOfflineDate(int64_t value) { m_offlineDate.Set(value); }

  int maxOffTime = 300;
  int showWindowTime = 300;

 private:
  SavedField<int64_t> m_offlineDate{OFFLINE_DATE, 0,
                                    SavedRange<int64_t>{0, std::numeric_limits<int64_t>::max()}};
  bool hasInit = false;
};

}  // namespace rw
