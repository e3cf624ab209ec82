// Develops the start world in every way the game offers, through the game's own operations.
#pragma once

#include <string>

#include "harness/GameHarness.h"

namespace rw::test {

// Every floor of world 1 bought, built, opened, prestiged as often as it can be and levelled to the
// top; every generator bought; every construction worker hired and at the top level; every
// research line of the world and every global one at its top; both scenery animals unlocked; the
// factory bought with its whole fleet and every upgrade at the top; the port bought with every boat
// upgrade at the top and every fishing arm open through the ad gate; then five seconds of play, the
// forklifts carrying the factory's batteries to the trucks. Frames run between the purchases, as a
// player's taps would have them.
// Returns what could not be done, or an empty text when the world is developed.
std::string DevelopStartWorld(GameHarness& game);

// The lock world of the first round.
constexpr int kLockWorld = 2;

// The game restarted in the lock world, developed as the start world is (its floors drive the
// lanes, its port is the observation tower), and further every lock-boat kind owned, every tow-boat
// line bought to its top, every scanner and service station open; then five seconds of play.
// Returns what could not be done, or an empty text when the world is developed.
std::string DevelopLockWorld(GameHarness& game);

}  // namespace rw::test
