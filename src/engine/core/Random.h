#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace engine {

// The one seedable random source of the game; the same seed replays the same play session.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Integer in [min, max], both ends reachable; min when max is below it.
  static int RangeInclusive(int min, int max);
  // Float in [min, max], both ends reachable.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float value();

  // Removes an element drawn uniformly from `items` and returns it; none when `items` is empty.
  template <class T>
  static std::optional<T> TakeAny(std::vector<T>& items) {
    if (items.empty()) return std::nullopt;
    auto at = items.begin() + Range(0, static_cast<int>(items.size()));
    std::optional<T> taken(std::move(*at));
    items.erase(at);
    return taken;
  }

 private:
  static std::mt19937& Engine();
};

}  // namespace engine
