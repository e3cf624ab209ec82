#include "engine/services/EventLog.h"

#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct EventLogState {
  // What memory keeps: the events read back, then the lines recorded since, read on demand.
  std::vector<nlohmann::json> events;
  std::vector<std::string> unread;
  std::filesystem::path file;
  std::ofstream out;
  std::function<void(const nlohmann::json&)> listener;
  bool unflushed = false;
};

// The file keeps every event; memory keeps the latest ones, so a long session does not grow without end.
constexpr std::size_t kKeptInMemory = 10000;

EventLogState& State() {
  static EventLogState state;
  return state;
}

}  // namespace

void EventLog::Record(nlohmann::json event) {
  EventLogState& state = State();
  if (state.listener) state.listener(event);
  // Invalid UTF-8 in a text is replaced rather than thrown on.
  std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (state.out.is_open()) {
    state.out << line << '\n';
    state.unflushed = true;
  }
  // Memory keeps the line, one block that is cheap to make and drop on the frame, and reads it
  // back only when asked.
  if (state.events.size() + state.unread.size() >= kKeptInMemory) {
    const std::size_t drop = kKeptInMemory / 2;
    if (state.events.size() >= drop) {
      state.events.erase(state.events.begin(), state.events.begin() + drop);
    } else {
      state.unread.erase(state.unread.begin(), state.unread.begin() + (drop - state.events.size()));
      state.events.clear();
    }
  }
  state.unread.push_back(std::move(line));
}

void EventLog::Flush() {
  EventLogState& state = State();
  if (!state.unflushed || !state.out.is_open()) return;
  state.unflushed = false;
  state.out.flush();
  if (!state.out) {
    Log::Error("EventLog: cannot write " + state.file.string() + "; events stay in memory only");
    state.out.close();
  }
}

const std::vector<nlohmann::json>& EventLog::Events() {
  EventLogState& state = State();
  for (const std::string& line : state.unread) state.events.push_back(nlohmann::json::parse(line));
  state.unread.clear();
  return state.events;
}

void EventLog::Clear() {
  State().events.clear();
  State().unread.clear();
}

void EventLog::SetListener(std::function<void(const nlohmann::json&)> listener) {
  State().listener = std::move(listener);
}

void EventLog::SetFile(const std::filesystem::path& path) {
  Flush();
  EventLogState& state = State();
  state.out.close();
  state.out.clear();
  state.unflushed = false;
  state.file = path;
  if (path.empty()) return;
  state.out.open(path, std::ios::app);
  if (!state.out) Log::Error("EventLog: cannot open " + path.string() + "; events stay in memory only");
}

}  // namespace engine
