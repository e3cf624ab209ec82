#pragma once

#include <cstdint>

namespace engine {

// Frame time, as the scene's frame driver advances it.
class Time {
 public:
  static float deltaTime;          // scaled seconds of the current frame
  static float unscaledDeltaTime;  // real seconds of the current frame
  static float time;               // scaled seconds since start
  static float unscaledTime;       // real seconds since start
  static double realtimeSinceStartup;
  static float timeScale;
  static int64_t frameCount;

  // Starts a new frame of `realSeconds`; called by the frame driver only.
  static void BeginFrame(float realSeconds);
  static void Reset();
};

}  // namespace engine
