// A log file that every record reaches, each line stamped with the wall clock's local time.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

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

  // The line a record takes in the file, without its line end.
  static std::string Line(const LogRecord& record);

 private:
  std::FILE* out_ = nullptr;
  int sink_ = 0;
  std::string error_;
};

}  // namespace engine
