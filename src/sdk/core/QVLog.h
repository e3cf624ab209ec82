// The SDK bundle's levelled log.
#pragma once

#include <string>
#include <string_view>

namespace Quenvar::Bundles {

enum class QVLogLevel : int { ERROR = 0, WARNING = 1, DEBUG = 2 };

// Every line reads " QVSDKBundle/" + tag + ": " + message, written at information (`Log`),
// warning (`LogW`) or error (`LogE`) severity when the level lets it through.
class QVLog {
 public:
  static constexpr const char* TAG = "QVSDKBundle";

  static void Initialize(QVLogLevel level);
  static void Log(std::string_view tag, std::string_view message);
  static void LogW(std::string_view tag, std::string_view message);
  static void LogE(std::string_view tag, std::string_view message);
  // The engine's global log switch: all logging of the app, not only the bundle's.
  static void EnableLogs();
  static void DisableLogs();
  static bool IsLogsEnabled();

  static QVLogLevel level() { return _logLevel; }

 private:
  static std::string Line(std::string_view tag, std::string_view message);
  static inline QVLogLevel _logLevel = QVLogLevel::DEBUG;
};

}  // namespace Quenvar::Bundles
