/*
 * Plays the game from code, passing run times and script commands to a GameDriver and printing
 * status lines to standard output. DriverOptions prepares the driver's clock and a callback that
 * prints on every 3600th frame. Play turns commands into driver calls, and PrintStatus reads its
 * figures from the world and currency singletons.
 */
#include "app/HeadlessPlayer.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/NumberText.h"
#include "framework/CurrencyMgr.h"
#include "world/WorldMgr.h"

namespace rw::app {

GameDriver::Options HeadlessPlayer::DriverOptions(const GameRuntime::Options& runtime,
                                                  HeadlessPlayer& player) {
  engine::SystemClock system;
  GameDriver::Options options;
  options.runtime = runtime;
  options.startUtcMicroseconds = system.UtcMicroseconds();
  options.utcOffsetSeconds = system.LocalOffsetSeconds(options.startUtcMicroseconds / 1000000);
  // Stores a reference to a player whose driver_ is not built yet, so it must not be called before
  // the constructor ends. The player has to stay at the same address afterwards.
  options.frameDone = [&player] {
    if (player.driver_.frames() % kFramesPerStatus == 0) player.PrintStatus();
  };
  return options;
}

HeadlessPlayer::HeadlessPlayer(const GameRuntime::Options& runtime)
    : driver_(DriverOptions(runtime, *this)) {}

void HeadlessPlayer::Boot() { driver_.Boot(); }

void HeadlessPlayer::Run(double seconds) { driver_.RunSeconds(seconds); }

void HeadlessPlayer::PrintStatus() const {
  if (!driver_.booted()) return;
  const WorldMgr& world = WorldMgr::Instance();
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  std::printf("[%s s] world %d  gold %s  income/s %s\n", engine::Format("{0:0}", Played()).c_str(),
              world.CurWorldID(), engine::DoubleToText(wallet.Gold()).c_str(),
              engine::DoubleToText(world.SecondIncome()).c_str());
  // Flushed so that the line appears at once even when output goes to a pipe or file.
  std::fflush(stdout);
}

void HeadlessPlayer::Play(const std::vector<ScriptCommand>& script) {
  using Kind = ScriptCommand::Kind;
  for (const ScriptCommand& command : script) {
    // The fixed indices below rely on ReadScript having checked the count: five numbers for drag,
    // one for run, pause and wheel.
    const std::vector<double>& n = command.numbers;
    switch (command.kind) {
      case Kind::Run:
        driver_.RunSeconds(n[0]);
        break;
      case Kind::Pause:
        driver_.Pause(n[0]);
        break;
      case Kind::Tap:
        if (!driver_.Tap(command.path)) std::printf("tap %s: nothing is there\n", command.path.c_str());
        break;
      case Kind::Drag:
        driver_.Drag({static_cast<float>(n[0]), static_cast<float>(n[1])},
                     {static_cast<float>(n[2]), static_cast<float>(n[3])}, n[4]);
        break;
      case Kind::Wheel:
        driver_.Wheel(static_cast<float>(n[0]));
        break;
      case Kind::Restart:
        driver_.Restart();
        break;
      case Kind::Quit:
        return;
    }
  }
}

}  // namespace rw::app
