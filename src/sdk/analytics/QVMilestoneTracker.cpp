/*
 * Passed levels and active minutes are turned into event names by threshold tables, each limited
 * to a span of living days. Every name is offered to four channels, and each channel keeps its own
 * sent and pending marks in the preferences, so one that is down does not hold up the others. A
 * channel that is not ready, or refuses the event, gets a pending mark, which its flush method
 * later reads back and works off. The sets in memory only save work; the stored marks decide what
 * has been sent.
 */
#include "sdk/analytics/QVMilestoneTracker.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SingletonStorage.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AppsFlyerMgr.h"
#include "sdk/analytics/FBMgr.h"
#include "sdk/analytics/FirebaseMgr.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/QVSDKTime.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using engine::PlayerPrefs;

// The keys given here become part of the stored sent and pending marks, so changing one makes that
// channel forget what it has sent and what it still owes. The lambdas ask for the client on each
// call, so readiness is current whenever it is tested.
std::vector<QVMilestoneTracker::Channel> MakeChannels() {
  std::vector<QVMilestoneTracker::Channel> channels;
  channels.push_back({"AF",
                      [] { return AppsFlyerMgr::Instance().IsInitialized(); },
                      [](const std::string& name) { return AppsFlyerMgr::Instance().LogEvent(name); },
                      {}});
  channels.push_back({"FB",
                      [] { return FBMgr::Instance().IsReady(); },
                      [](const std::string& name) { return FBMgr::Instance().LogEvent(name, "", nullptr); },
                      {}});
  channels.push_back(
      {"FIREBASE",
       [] { return FirebaseMgr::Instance().isInit(); },
       [](const std::string& name) { return FirebaseMgr::Instance().Log_Event(name, "", nullptr); },
       {}});
  channels.push_back({"GA",
                      &AnalyticsManager::IsGAReadyForUserValueEvent,
                      &AnalyticsManager::DispatchUserValueEventToGA,
                      {}});
  return channels;
}

struct MilestoneState {
  std::vector<QVMilestoneTracker::Channel> channels = MakeChannels();
  std::set<std::string> fullySent;
};

// Dropped with the game's singletons; the sent and pending marks live in the store.
MilestoneState& State() { return engine::PlainSingletonStorage<MilestoneState>::Get(); }

// Returns a reference into the state's vector, which is not resized after it is built. An unknown
// key yields the first channel, AF, so a new flush method must use a key that MakeChannels
// defines.
QVMilestoneTracker::Channel& ChannelOf(const char* key) {
  for (QVMilestoneTracker::Channel& channel : State().channels) {
    if (channel.Key == key) return channel;
  }
  return State().channels.front();
}

std::string LevelName(int threshold, const char* suffix) {
  return engine::Format("qv_level{0}_{1}", threshold, suffix);
}
std::string D90Name(int threshold) { return engine::Format("qv_level{0}_d90", threshold); }
std::string TimeName(int threshold, const char* suffix) {
  return engine::Format("qv_time{0}_{1}", threshold, suffix);
}

}  // namespace

// Built once from the same tables and name helpers the senders use: 16 long-run levels plus four
// windows of four levels and four times, 48 names. FlushChannel finds stored pending marks only by
// going through this set, so a threshold taken out of the tables leaves its mark unread.
const std::set<std::string>& QVMilestoneTracker::ALL_EVENT_NAMES() {
  static const std::set<std::string> names = [] {
    std::set<std::string> all;
    for (int level : D90_LEVELS) all.insert(D90Name(level));
    for (const WindowConfig& window : WINDOWS) {
      for (int level : window.LevelThresholds) all.insert(LevelName(level, window.Suffix));
      for (int minutes : window.TimeThresholdMinutes) all.insert(TimeName(minutes, window.Suffix));
    }
    return all;
  }();
  return names;
}

// Level 7 of the first window on AppsFlyer gives "QV_MILESTONE_SENT_qv_level7_d0_AF".
std::string QVMilestoneTracker::SentKey(const std::string& name, const std::string& channelKey) {
  return SENT_KEY_PREFIX + name + "_" + channelKey;
}

std::string QVMilestoneTracker::PendingKey(const std::string& name, const std::string& channelKey) {
  return PENDING_KEY_PREFIX + name + "_" + channelKey;
}

// Sends every threshold at or below the level, not just the one reached, so skipped levels are
// caught up. Level 9 on living day 1 gives 2 and 6 for d90, 7 and 9 for both d2 and d3, and 8 for
// d7; d0 is already over.
void QVMilestoneTracker::OnLevelPass(int level) {
  try {
    const int livingDays = Bundles::QVSDKTime::Instance().LivingDays();
    if (livingDays < 0) return;
    if (livingDays <= D90_MAX_LIVING_DAYS) {
      for (int threshold : D90_LEVELS) {
        if (threshold <= level) TrySend(D90Name(threshold));
      }
    }
    for (const WindowConfig& window : WINDOWS) {
      if (livingDays > window.MaxLivingDays) continue;
      for (int threshold : window.LevelThresholds) {
        if (threshold <= level) TrySend(LevelName(threshold, window.Suffix));
      }
    }
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("OnLevelPass failed: ") + e.what());
  }
}

// The total is cumulative, and windows overlap. Ten minutes on living day 2 give 6 and 10 for d3
// and 6 for d7, while d0 and d2 are closed.
void QVMilestoneTracker::OnActiveMinutes(int totalActiveMinutes) {
  try {
    const int livingDays = Bundles::QVSDKTime::Instance().LivingDays();
    if (livingDays < 0) return;
    for (const WindowConfig& window : WINDOWS) {
      if (livingDays > window.MaxLivingDays) continue;
      for (int threshold : window.TimeThresholdMinutes) {
        if (threshold <= totalActiveMinutes) TrySend(TimeName(threshold, window.Suffix));
      }
    }
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("OnActiveMinutes failed: ") + e.what());
  }
}

void QVMilestoneTracker::FlushPending() { FlushChannel(ChannelOf("AF")); }

void QVMilestoneTracker::FlushPendingFB() { FlushChannel(ChannelOf("FB")); }

void QVMilestoneTracker::FlushPendingFirebase() { FlushChannel(ChannelOf("FIREBASE")); }

void QVMilestoneTracker::FlushPendingGA() { FlushChannel(ChannelOf("GA")); }

void QVMilestoneTracker::TrySend(const std::string& name) {
  MilestoneState& state = State();
  // Spares the store lookups for each channel when the same threshold is met again, which happens
  // on each later level or minute report inside the window.
  if (state.fullySent.contains(name)) return;
  bool all = true;
  // Every channel is tried, also after one has failed.
  for (Channel& channel : state.channels) all = TrySendChannel(channel, name) && all;
  // Remembered only when all channels have the event; otherwise the next report tries again, and
  // channels that already have it answer through HasSent.
  if (all) state.fullySent.insert(name);
}

bool QVMilestoneTracker::HasSent(const Channel& channel, const std::string& name) {
  if (PlayerPrefs::GetInt(SentKey(name, channel.Key), 0) == 1) return true;
  // The attribution channel was once marked under the name alone.
  return channel.Key == "AF" && PlayerPrefs::GetInt(SENT_KEY_PREFIX + name, 0) != 0;
}

bool QVMilestoneTracker::TrySendChannel(Channel& channel, const std::string& name) {
  if (HasSent(channel, name)) return true;
  if (channel.IsReady()) return Dispatch(channel, name);
  QueuePending(channel, name);
  return false;
}

// Sends without asking for readiness and keeps the marks in step: success writes the sent mark and
// drops the pending one under a single save, while a refusal leaves the event pending.
bool QVMilestoneTracker::Dispatch(Channel& channel, const std::string& name) {
  if (!channel.Send(name)) {
    QueuePending(channel, name);
    return false;
  }
  PlayerPrefs::SetInt(SentKey(name, channel.Key), 1);
  channel.Pending.erase(name);
  PlayerPrefs::DeleteKey(PendingKey(name, channel.Key));
  PlayerPrefs::Save();
  return true;
}

void QVMilestoneTracker::QueuePending(Channel& channel, const std::string& name) {
  channel.Pending.insert(name);
  const std::string key = PendingKey(name, channel.Key);
  // The store is written only for a new mark, so repeated failures do not cause a save each time.
  if (PlayerPrefs::GetInt(key, 0) == 1) return;
  PlayerPrefs::SetInt(key, 1);
  PlayerPrefs::Save();
}

void QVMilestoneTracker::FlushChannel(Channel& channel) {
  // Brings back marks left by an earlier run, which the in-memory set does not know.
  for (const std::string& name : ALL_EVENT_NAMES()) {
    if (PlayerPrefs::GetInt(PendingKey(name, channel.Key), 0) != 0) channel.Pending.insert(name);
  }
  if (channel.Pending.empty()) return;
  // A copy, because Dispatch and the erase below change the channel's set during the loop.
  const std::set<std::string> names = channel.Pending;
  for (const std::string& name : names) {
    if (!HasSent(channel, name)) {
      Dispatch(channel, name);
      continue;
    }
    // The event was already sent, so only its leftover pending marks are removed.
    channel.Pending.erase(name);
    const std::string key = PendingKey(name, channel.Key);
    if (!PlayerPrefs::HasKey(key)) continue;
    PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
  }
}

}  // namespace Quenvar::Analytics
