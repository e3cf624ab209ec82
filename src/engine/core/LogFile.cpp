#include "engine/core/LogFile.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Clock.h"

namespace engine {

LogFile::LogFile(const std::filesystem::path& file) {
  std::error_code failure;
  if (std::filesystem::exists(file, failure)) {
    std::filesystem::path previous = file;
    previous += ".1";
    std::filesystem::rename(file, previous, failure);
    if (failure) {
      error_ = "cannot keep " + file.string() + " as " + previous.string() + ": " + failure.message();
      return;
    }
  }
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    error_ = "cannot write " + file.string() + ": " + std::strerror(errno);
    return;
  }
  sink_ = Log::AddSink([this](const LogRecord& record) {
    std::string line = Line(record);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
  });
}

LogFile::~LogFile() {
  if (!out_) return;
  Log::RemoveSink(sink_);
  std::fclose(out_);
}

std::string LogFile::Line(const LogRecord& record) {
  DateTime now = Clock::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof(stamp), "%04d-%02d-%02d %02d:%02d:%02d.%03d ", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second(), now.Millisecond());
  return stamp + std::string(Log::Prefix(record.type)) + record.message;
}

}  // namespace engine
