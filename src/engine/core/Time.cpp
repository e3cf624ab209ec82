/*
 * Advances a static frame clock: BeginFrame sets the deltas, scales one by timeScale and adds both
 * to the running totals.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::time = 0;
float Time::unscaledTime = 0;
double Time::realtimeSinceStartup = 0;
float Time::timeScale = 1;
int64_t Time::frameCount = 0;

void Time::BeginFrame(float realSeconds) {
  unscaledDeltaTime = realSeconds;
  // A timeScale of 0 stops `time` while the unscaled totals run on.
  deltaTime = realSeconds * timeScale;
  time += deltaTime;
  unscaledTime += realSeconds;
  realtimeSinceStartup += realSeconds;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
  realtimeSinceStartup = 0;
  timeScale = 1;
  frameCount = 0;
}

}  // namespace engine
