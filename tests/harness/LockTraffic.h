// What the lock lanes of the current world paid, read from the payouts they announced.
#pragma once

#include "framework/BroadcastCallBack.h"
#include "harness/GameHarness.h"

namespace rw::test {

// The lanes' payouts since the messages were last cleared, as announced to their boats: a floor's
// gain each. Each lane pays that gain times its boat's factor, 1 for a boat of the first kind
// without an escort, and twice that while the double-gain boost runs.
inline double AnnouncedLaneGain(const GameHarness& game) {
  double sum = 0;
  for (const GameHarness::Message& m : game.MessagesOf(SendType::ShowLadderBoatGain))
    sum += ArgAt<double>(m.args, 2);
  return sum;
}

}  // namespace rw::test
