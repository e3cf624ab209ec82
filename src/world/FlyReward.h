#pragma once

namespace rw {

// The free cash the main screen's floating bonus would pay now: the current world's money per
// second over the bonus's reward time, raised by the FreeCash research. Ad offers of free levels
// spend a share of it as their budget.
class FlyReward {
 public:
  static constexpr float rewardTime = 300;

  static double GetFlyReward();
};

}  // namespace rw
