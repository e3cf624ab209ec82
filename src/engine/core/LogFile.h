// A log file that every record reaches, each line stamped with the wall clock's local time.
// Information lines are held until FlushAll (the game calls it at the end of every frame and when
// it goes to the background); a warning or error is written at once with everything before it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class LogFile {
 public:
  // Starts `file` afresh, keeping the one an earlier run left there as `file` + ".1", and writes
  // every record from now on as "yyyy-MM-dd HH:mm:ss.fff [level] message". When the file cannot be
  // written, open() is false and error() says why.
  explicit LogFile(const std::filesystem::path& file);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool open() const { return out_ != nullptr; }
  const std::string& error() const { return error_; }

  // Writes what every open log file holds.
  static void FlushAll();

 private:
  void AppendLine(const LogRecord& record);
  void Flush();

  std::FILE* out_ = nullptr;
  std::string held_;
  int sink_ = 0;
  std::string error_;

  static std::vector<LogFile*>& Open();
};

}  // namespace engine
