/*
 * Delivers each record first to stderr, if its level is high enough, and then to the registered
 * sinks in turn, all on the calling thread. The switches, the sinks and the id counter live in one
 * shared state that every call goes through. Removing a sink and delivering to sinks cooperate
 * through a nesting count, so that the list never shrinks under a running loop. The capturing sink
 * is an ordinary client that registers itself for its lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  // In the order they were added; a sink removed while records are delivered is only emptied
  // then, and dropped once the delivery is over.
  std::vector<SinkEntry> sinks;
  // How many Write calls are inside their sink loop; above 1 when a sink itself logs.
  int delivering = 0;
  int nextId = 1;
  LogType consoleLevel = LogType::Warning;
  bool consoleEnabled = true;
  bool enabled = true;
};

LogState& State() {
  // Built on first use, so code running during static initialisation can already log.
  static LogState state;
  return state;
}

}  // namespace

const char* Log::Prefix(LogType type) {
  switch (type) {
    case LogType::Info:
      return "[info] ";
    case LogType::Warning:
      return "[warning] ";
    case LogType::Error:
      return "[error] ";
    case LogType::Exception:
      return "[exception] ";
  }
  return "";
}

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message) { Write(LogType::Exception, message); }

void Log::Write(LogType type, std::string_view message) {
  LogState& state = State();
  if (!state.enabled) return;
  // Compares the enum's numeric order: at the default Warning (1), Info (0) stays off the console.
  if (state.consoleEnabled && type >= state.consoleLevel) {
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
  }
  if (state.sinks.empty()) return;
  LogRecord record{type, std::string(message)};
  // A sink may add or remove sinks while it runs: one added now hears the next record, one
  // removed hears no more. The sink runs from a copy, as its entry may move meanwhile.
  ++state.delivering;
  // Fixed before the loop so that sinks added by a sink wait; indexing survives the reallocation
  // that such an addition may cause.
  const std::size_t count = state.sinks.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!state.sinks[i].sink) continue;
    Sink sink = state.sinks[i].sink;
    sink(record);
  }
  // Only the outermost delivery compacts the list, since erasing in a nested one would shift
  // entries under the outer loop's index.
  if (--state.delivering == 0) std::erase_if(state.sinks, [](const SinkEntry& entry) { return !entry.sink; });
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  LogState& state = State();
  for (SinkEntry& entry : state.sinks) {
    if (entry.id == id) entry.sink = nullptr;
  }
  if (state.delivering == 0) std::erase_if(state.sinks, [](const SinkEntry& entry) { return !entry.sink; });
}

void Log::SetConsoleLevel(LogType level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }

// The sink holds this object's address, so the object must stay in place until the destructor
// unregisters it.
CapturingLogSink::CapturingLogSink()
    : id_(Log::AddSink([this](const LogRecord& record) { records_.push_back(record); })) {}

CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(id_); }

bool CapturingLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool CapturingLogSink::Contains(LogType type, std::string_view text) const {
  for (const LogRecord& record : records_) {
    if (record.type == type && record.message.find(text) != std::string::npos) return true;
  }
  return false;
}

int CapturingLogSink::Count(std::string_view text) const {
  int count = 0;
  for (const LogRecord& record : records_) {
    if (record.message.find(text) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace engine
