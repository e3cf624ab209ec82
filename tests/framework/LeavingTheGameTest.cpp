#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/DamItemInfo.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

using test::GameHarness;

DamItemInfo& FirstFloor() { return *WorldMgr::Instance().curWorld->damInfo->infoList.at(0); }

struct Leaving {
  const char* how;
  // Leaves the game, lets `away` seconds pass and boots again; the process never saves on its own.
  std::function<void(GameHarness&, double away)> leaveAndComeBack;
};

// A phone may kill a game in the background without a word: whatever the player did before it
// went there must be in the store, and so must the moment it left, which the offline earnings of
// the next start are counted from.
TEST(LeavingTheGameTest, WhatThePlayerDidAndWhenTheyLeftSurviveAKillAfterLeaving) {
  const std::vector<Leaving> ways{
      {"pause", [](GameHarness& game, double away) { game.KillInBackground(away); }},
      {"loss of focus",
       [](GameHarness& game, double away) {
         game.Focus(false);
         game.clock().AdvanceSeconds(away);
         game.KillAndBoot();
       }},
      {"quit",
       [](GameHarness& game, double away) {
         game.Quit();
         game.clock().AdvanceSeconds(away);
         game.Boot();
       }},
  };
  for (const Leaving& way : ways) {
    SCOPED_TRACE(way.how);
    GameHarness game;
    game.RunSeconds(1);
    FirstFloor().TryUnlock();
    ASSERT_EQ(FirstFloor().State(), UnlockState::Unlock);
    CurrencyMgr::Instance().AddDiamond(7);
    game.RunSeconds(10);  // well inside the store's 60 s flush
    const double gold = CurrencyMgr::Instance().Gold();
    const double diamonds = CurrencyMgr::Instance().Diamond();

    game.ClearMessages();
    way.leaveAndComeBack(game, 200);
    EXPECT_EQ(FirstFloor().State(), UnlockState::Unlock);
    EXPECT_EQ(FirstFloor().Level(), 1);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold);
    auto away = game.MessagesOf(SendType::OfflineTimeGain);
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(ArgAt<int64_t>(away[0].args, 0), 200);
  }
}

}  // namespace
}  // namespace rw
