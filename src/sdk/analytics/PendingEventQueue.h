// A queue of events that still owe some of their services a send, kept in the preference store as
// {"Events": [...]} and finished by flushes of a few passes, guarded against re-entry.
#pragma once

#include <cstddef>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/QVLog.h"

namespace Quenvar::Analytics {

// `Event` gives `nlohmann::ordered_json ToJson() const` and `static Event FromJson(const
// nlohmann::json&)`, which throws on a damaged record.
template <class Event>
class PendingEventQueue {
 public:
  static constexpr int kMaxFlushPasses = 4;

  // `loadFailure` begins the line that reports a damaged stored queue ("Load pending ... failed: ").
  PendingEventQueue(const char* tag, const char* key, const char* loadFailure, std::size_t maxEvents)
      : tag_(tag), key_(key), loadFailure_(loadFailure), maxEvents_(maxEvents) {}

  std::vector<Event>& events() { return events_; }
  bool loaded() const { return loaded_; }

  // Reads the stored queue once per run. A damaged one is logged and dropped from the store, and
  // the run goes on with what was queued before.
  void Load() {
    if (loaded_) return;
    loaded_ = true;
    const std::string stored = engine::PlayerPrefs::GetString(key_, "");
    if (stored.empty()) return;
    try {
      const nlohmann::json collection = nlohmann::json::parse(stored);
      std::vector<Event> read;
      for (const nlohmann::json& record : collection.at("Events")) read.push_back(Event::FromJson(record));
      for (Event& event : read) Append(std::move(event));
    } catch (const std::exception& e) {
      Bundles::QVLog::LogE(tag_, loadFailure_ + e.what());
      engine::PlayerPrefs::DeleteKey(key_);
      engine::PlayerPrefs::Save();
    }
  }

  // Adds at the end; a full queue first drops its oldest event with a warning.
  void Append(Event event) {
    if (events_.size() >= maxEvents_) {
      Bundles::QVLog::LogW(tag_, engine::Format("待发送事件已满 {0} 个，丢弃最早的事件: {1}", maxEvents_,
                                                events_.front().EventName));
      events_.erase(events_.begin());
    }
    events_.push_back(std::move(event));
  }

  // Writes the queue, or deletes the key when it is empty, and flushes the store.
  void Save() {
    if (events_.empty()) {
      engine::PlayerPrefs::DeleteKey(key_);
    } else {
      nlohmann::ordered_json collection;
      nlohmann::ordered_json& list = collection["Events"];
      list = nlohmann::ordered_json::array();
      for (const Event& event : events_) list.push_back(event.ToJson());
      engine::PlayerPrefs::SetString(key_, collection.dump());
    }
    engine::PlayerPrefs::Save();
  }

  // Runs `pass` until no flush was asked for meanwhile, at most kMaxFlushPasses times; a flush
  // asked for while one runs only asks for another pass. The running mark is cleared also when a
  // pass throws, and the exception goes on.
  template <class Pass>
  void Flush(Pass pass) {
    if (flushing_) {
      flushRequested_ = true;
      return;
    }
    flushing_ = true;
    try {
      for (int i = 0; i < kMaxFlushPasses; ++i) {
        flushRequested_ = false;
        pass();
        if (!flushRequested_) break;
      }
    } catch (...) {
      flushing_ = false;
      throw;
    }
    flushing_ = false;
  }

 private:
  const char* tag_;
  std::string key_;
  std::string loadFailure_;
  std::size_t maxEvents_;
  std::vector<Event> events_;
  bool loaded_ = false;
  bool flushing_ = false;
  bool flushRequested_ = false;
};

}  // namespace Quenvar::Analytics
