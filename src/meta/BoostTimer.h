// The running time of one kind of income boost: its end on the wall clock, saved.
#pragma once

#include <cstdint>
#include <string>

#include "framework/SavedField.h"
#include "types/BoostType.h"

namespace rw {

// Runs from the moment a unit of its kind is used until its end time, also while the game is
// closed. A stored end that is no whole number, or lies further ahead than any stock of units could
// reach, is logged and read as no end: the kind is not running.
class BoostTimer {
 public:
  // The furthest ahead a saved end may lie: a year of boosts.
  static constexpr int64_t kMaxAheadSeconds = 365LL * 24 * 60 * 60;

  explicit BoostTimer(BoostType type);

  // Counts once a refreshTime while the kind runs; the kinds at rest cost a frame only this test.
  void Update() {
    if (inUse) Advance();
  }
  // Lengthens the running period by `seconds`, or starts a new one now when it has ended.
  void AddTime(int64_t seconds);
  // Whether the end is still ahead; reports the time left with BoostTime.
  void CountTime();
  // The start of the period is stamped with now at every save.
  void SaveLastTime();

  int64_t TotalTime() const { return totalTime_; }
  int64_t LastTime() const { return m_lastTime; }

  BoostType type;
  std::string iconStr;
  int64_t OffestTime = 0;
  float multiple = 1;
  float curTime = 0;
  float refreshTime = 1;
  bool inUse = false;

 private:
  // Adds the frame's time and counts once a refreshTime has passed.
  void Advance();
  // Reads the end; a damaged one is logged and stands for no end, and stays in the store until the
  // next end is set.
  void LoadTotalTime();
  void SetTotalTime(int64_t value);

  SavedField<int64_t> m_totalTime;
  int64_t totalTime_ = 0;
  SavedField<int64_t> m_lastTime;
};

}  // namespace rw
