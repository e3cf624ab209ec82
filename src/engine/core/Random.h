#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seedable random source of the game; the same seed replays the same play session.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, max], both ends reachable.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float value();

 private:
  static std::mt19937& Engine();
};

}  // namespace engine
