// What an SDK stand-in is given before it has started: held in order and recorded in the event
// log once it has, as the SDK queues and sends it.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Each line is recorded with the service's name under "service".
class HeldEventLines {
 public:
  // The most lines held before the start; beyond it the oldest is dropped with a warning.
  static constexpr std::size_t kMaxHeld = 1000;

  explicit HeldEventLines(std::string service) : service_(std::move(service)) {}

  // Records the line at once after the start, holds it before.
  void Send(nlohmann::json line);
  // Records every held line in order; later lines are recorded at once.
  void Start();
  bool started() const { return started_; }

 private:
  std::string service_;
  bool started_ = false;
  std::vector<nlohmann::json> held_;
};

}  // namespace engine
