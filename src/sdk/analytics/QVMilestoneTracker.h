// The milestone tracker: one-shot events for levels passed and minutes of active play within the
// first days after install, sent once to each channel, a channel not ready owing them through a
// stored pending mark.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Quenvar::Analytics {

// Static, main thread only; its in-memory sets are dropped with the game's singletons, the sent and
// pending marks live in the preference store.
class QVMilestoneTracker {
 public:
  static constexpr const char* TAG = "[QVMilestone]";
  static constexpr const char* SENT_KEY_PREFIX = "QV_MILESTONE_SENT_";
  static constexpr const char* PENDING_KEY_PREFIX = "QV_MILESTONE_PENDING_";
  static constexpr int D90_MAX_LIVING_DAYS = 89;
  static constexpr std::array<int, 16> D90_LEVELS{2,  6,   10,  15,  20,  25,  30,  50,
                                                  80, 120, 200, 300, 500, 600, 700, 800};

  struct WindowConfig {
    const char* Suffix;
    int MaxLivingDays;
    std::array<int, 4> LevelThresholds;
    std::array<int, 4> TimeThresholdMinutes;
  };
  static constexpr std::array<WindowConfig, 4> WINDOWS{{{"d0", 0, {6, 7, 9, 12}, {5, 7, 10, 16}},
                                                        {"d2", 1, {7, 9, 11, 14}, {5, 10, 15, 22}},
                                                        {"d3", 2, {7, 9, 12, 15}, {6, 10, 16, 25}},
                                                        {"d7", 6, {8, 10, 14, 19}, {6, 12, 20, 32}}}};

  struct Channel {
    std::string Key;
    std::function<bool()> IsReady;
    std::function<bool(const std::string&)> Send;
    std::set<std::string> Pending;
  };

  static void OnLevelPass(int level);
  static void OnActiveMinutes(int totalActiveMinutes);
  // The attribution channel's.
  static void FlushPending();
  static void FlushPendingFB();
  static void FlushPendingFirebase();
  static void FlushPendingGA();

  // Every name the tables can produce.
  static const std::set<std::string>& ALL_EVENT_NAMES();
  static std::string SentKey(const std::string& name, const std::string& channelKey);
  static std::string PendingKey(const std::string& name, const std::string& channelKey);

 private:
  static void TrySend(const std::string& name);
  static bool TrySendChannel(Channel& channel, const std::string& name);
  static bool HasSent(const Channel& channel, const std::string& name);
  static bool Dispatch(Channel& channel, const std::string& name);
  static void QueuePending(Channel& channel, const std::string& name);
  static void FlushChannel(Channel& channel);
};

}  // namespace Quenvar::Analytics
