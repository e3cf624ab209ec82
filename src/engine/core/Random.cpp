/*
 * Serves all draws from one shared Mersenne Twister, so the order of calls decides which value
 * each caller gets.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(20261226u);
  return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, since the distance between two ints can exceed an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Engine()() % span));
}

int Random::RangeInclusive(int min, int max) {
  if (max <= min) return min;
  // Up to 2^32 values: one more than the widest exclusive range, so it is drawn here.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  return static_cast<int>(min + static_cast<int64_t>(Engine()() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the result reach 1.
float Random::value() { return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1); }

}  // namespace engine
