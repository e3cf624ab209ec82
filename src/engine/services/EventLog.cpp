#include "engine/services/EventLog.h"

#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct EventLogState {
  std::vector<nlohmann::json> events;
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
  if (state.out.is_open()) {
    // Invalid UTF-8 in a text is replaced rather than thrown on.
    state.out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    state.unflushed = true;
  }
  if (state.events.size() >= kKeptInMemory) {
    state.events.erase(state.events.begin(), state.events.begin() + kKeptInMemory / 2);
  }
  state.events.push_back(std::move(event));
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

const std::vector<nlohmann::json>& EventLog::Events() { return State().events; }

void EventLog::Clear() { State().events.clear(); }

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
