#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogRecord {
  LogType type;
  std::string message;
};

// The engine's log. Records go to every registered sink, and to the console from a chosen
// level up (warnings by default, so tests stay quiet).
class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message);
  static void Write(LogType type, std::string_view message);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // "[info] ", "[warning] ", "[error] " or "[exception] ", as the console shows it before a message.
  static const char* Prefix(LogType type);

  static void SetConsoleLevel(LogType level);
  static void SetConsoleEnabled(bool enabled);

  // The global switch: while off, nothing is written anywhere, console or sinks. On at start.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
};

// Collects every record written while it lives; tests read what was logged.
class CapturingLogSink {
 public:
  CapturingLogSink();
  ~CapturingLogSink();
  CapturingLogSink(const CapturingLogSink&) = delete;
  CapturingLogSink& operator=(const CapturingLogSink&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { records_.clear(); }

 private:
  int id_;
  std::vector<LogRecord> records_;
};

}  // namespace engine
