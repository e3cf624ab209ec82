#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  LogType consoleLevel = LogType::Warning;
  bool consoleEnabled = true;
  bool enabled = true;
};

LogState& State() {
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
  if (state.consoleEnabled && type >= state.consoleLevel) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
  }
  if (state.sinks.empty()) return;
  LogRecord record{type, std::string(message)};
  // A sink may add or remove sinks while it runs, so deliver over a copy.
  auto sinks = state.sinks;
  for (auto& [id, sink] : sinks) sink(record);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetConsoleLevel(LogType level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }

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
