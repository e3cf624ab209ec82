/*
 * Stamps each line with the service's name, then records it or, before Start, queues it.
 */
#include "engine/services/HeldEventLines.h"

#include "engine/core/Log.h"
#include "engine/services/EventLog.h"

namespace engine {

void HeldEventLines::Send(nlohmann::json line) {
  line["service"] = service_;
  if (started_) {
    EventLog::Record(std::move(line));
    return;
  }
  if (held_.size() >= kMaxHeld) {
    Log::Warning(service_ + ": the queue before the start is full; its oldest event is dropped");
    held_.erase(held_.begin());
  }
  held_.push_back(std::move(line));
}

void HeldEventLines::Start() {
  started_ = true;
  // The queue is emptied before anything is recorded, so a second Start finds nothing to record
  // twice.
  std::vector<nlohmann::json> held = std::move(held_);
  held_.clear();
  for (nlohmann::json& line : held) EventLog::Record(std::move(line));
}

}  // namespace engine
