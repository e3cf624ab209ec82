#pragma once

namespace rw {

// A plain duration.
class CTTimer {
 public:
  explicit CTTimer(float _maxTime) : maxTime(_maxTime) {}
  float maxTime;
};

}  // namespace rw
