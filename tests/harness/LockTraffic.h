// Reading the lock boats of the current lock world and what its lanes paid, in harness tests.
#pragma once

#include <functional>

#include "actors/boats/LadderBoatProxy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "framework/BroadcastCallBack.h"
#include "game/GameDriver.h"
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

// Plays frames until `done` holds, for at most `limit` seconds; the seconds it took, -1 when it
// never did.
inline double RunUntil(GameHarness& game, const std::function<bool()>& done, double limit = 60) {
  double seconds = 0;
  while (!done()) {
    if (seconds > limit) return -1;
    game.Step();
    seconds += GameDriver::kFrameTime;
  }
  return seconds;
}

// The newest boat of a lane, or nullptr.
inline LadderBoatProxy* LaneBoat(int lane) {
  LadderBoatProxy* found = nullptr;
  for (const auto& boat : LadderBoatViewMgr::Instance().BoatList()) {
    if (boat.get() != nullptr && boat->Index() == lane) found = boat.get();
  }
  return found;
}

// Lock boats active in the scene, wherever they are parented.
inline int ActiveBoats() {
  int count = 0;
  for (const auto& object : engine::Scene::Current().objects()) {
    if (!object->IsDestroyed() && object->activeInHierarchy() &&
        object->GetComponent<LadderBoatProxy>() != nullptr)
      ++count;
  }
  return count;
}

}  // namespace rw::test
