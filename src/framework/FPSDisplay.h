#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace rw {

// Measures the frame rate and frame time over intervals of real time, for showing on screen.
class FPSDisplay : public engine::Behaviour {
 public:
  void Update() override;

  // Frames per second and milliseconds per frame of the last whole interval, to 2 decimals.
  float fps() const { return m_fps; }
  float frameMS() const { return m_frameMS; }
  // "FPS: 60.00 (16.67 ms)".
  std::string GetFPSText() const;
  float GetIntervalFPS() const;
  float GetIntervalFrameMS() const;

  float updateInterval = 0.5f;

 private:
  float m_fps = 0;
  float m_frameMS = 0;
  float elapsedIntervalTime = 0;
  int intervalFrameCount = 0;
};

}  // namespace rw
