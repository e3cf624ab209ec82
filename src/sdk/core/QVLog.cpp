/*
 * Filters messages by level, puts the bundle's prefix and tag in front, and passes them to the
 * engine log. Two switches apply: the bundle's own level here and the engine's global one.
 */
#include "sdk/core/QVLog.h"

#include "engine/core/Log.h"

namespace Quenvar::Bundles {

// Also turns the engine log on, which undoes an earlier DisableLogs for the whole app.
void QVLog::Initialize(QVLogLevel level) {
  _logLevel = level;
  EnableLogs();
}

std::string QVLog::Line(std::string_view tag, std::string_view message) {
  static constexpr std::string_view kPrefix = " QVSDKBundle/";
  std::string line;
  // The 2 is the length of ": ", so the line is built in one allocation.
  line.reserve(kPrefix.size() + tag.size() + 2 + message.size());
  line.append(kPrefix).append(tag).append(": ").append(message);
  return line;
}

void QVLog::Log(std::string_view tag, std::string_view message) {
  // Higher levels let more through: at WARNING (1), LogW and LogE write but this method does not.
  if (_logLevel >= QVLogLevel::DEBUG) engine::Log::Info(Line(tag, message));
}

void QVLog::LogW(std::string_view tag, std::string_view message) {
  if (_logLevel >= QVLogLevel::WARNING) engine::Log::Warning(Line(tag, message));
}

void QVLog::LogE(std::string_view tag, std::string_view message) {
  if (_logLevel >= QVLogLevel::ERROR) engine::Log::Error(Line(tag, message));
}

void QVLog::EnableLogs() { engine::Log::SetEnabled(true); }
void QVLog::DisableLogs() { engine::Log::SetEnabled(false); }
bool QVLog::IsLogsEnabled() { return engine::Log::IsEnabled(); }

}  // namespace Quenvar::Bundles
