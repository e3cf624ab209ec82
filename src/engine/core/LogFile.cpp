/*
 * Buffers stamped log lines in memory and writes them to disk in batches. The constructor sets the
 * old file aside, opens the new one and then registers a sink that feeds the buffer. A static list
 * of open files lets one call flush them all, and the destructor undoes these steps.
 */
#include "engine/core/LogFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Clock.h"

namespace engine {

LogFile::LogFile(const std::filesystem::path& file) {
  std::error_code failure;
  if (std::filesystem::exists(file, failure)) {
    std::filesystem::path previous = file;
    previous += ".1";
    // A failed rename ends construction here, because opening with "w" would empty the earlier
    // log.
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
    AppendLine(record);
    if (record.type != LogType::Info) Flush();
  });
  Open().push_back(this);
}

LogFile::~LogFile() {
  // Without an open file neither the sink nor the list entry was registered.
  if (!out_) return;
  Log::RemoveSink(sink_);
  std::erase(Open(), this);
  Flush();
  std::fclose(out_);
}

std::vector<LogFile*>& LogFile::Open() {
  static std::vector<LogFile*> files;
  return files;
}

void LogFile::FlushAll() {
  for (LogFile* file : Open()) file->Flush();
}

void LogFile::AppendLine(const LogRecord& record) {
  // Written digit by digit: this runs for every line on the frame.
  const DateTime now = Clock::Now();
  char stamp[] = "0000-00-00 00:00:00.000 ";
  auto put = [&stamp](int at, int width, int value) {
    // Fills from the last digit back, padding with zeros: width 3 and value 7 give "007".
    for (int i = at + width - 1; i >= at; --i, value /= 10) stamp[i] = static_cast<char>('0' + value % 10);
  };
  put(0, 4, now.Year());
  put(5, 2, now.Month());
  put(8, 2, now.Day());
  put(11, 2, now.Hour());
  put(14, 2, now.Minute());
  put(17, 2, now.Second());
  put(20, 3, now.Millisecond());
  // The length leaves out the array's closing null but keeps the space after the stamp.
  held_.append(stamp, sizeof stamp - 1)
      .append(Log::Prefix(record.type))
      .append(record.message)
      .push_back('\n');
}

void LogFile::Flush() {
  if (held_.empty()) return;
  std::fwrite(held_.data(), 1, held_.size(), out_);
  std::fflush(out_);
  held_.clear();
}

}  // namespace engine
