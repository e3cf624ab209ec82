#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace rw::test {

// The messages of the records of `type` that `log` caught, in order.
inline std::vector<std::string> LogLines(const engine::CapturingLogSink& log,
                                         engine::LogType type = engine::LogType::Error) {
  std::vector<std::string> lines;
  for (const engine::LogRecord& record : log.Records()) {
    if (record.type == type) lines.push_back(record.message);
  }
  return lines;
}

}  // namespace rw::test
