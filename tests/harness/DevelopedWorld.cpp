/*
 * Brings a running game to a fully bought state by calling unlock and upgrade operations on the
 * current world: dam floors, generators, factory, port, fishing, workers, research lines and
 * scenery. Both public functions share one routine, which gives up at the first step that fails
 * and returns a text naming it; an empty text means success. The lock world is reached by writing
 * the save and restarting, and gets its boats, lines, scanners and stations on top. Each function
 * ends by playing five seconds and clearing the recorded messages, so a test starts with an empty
 * record.
 */
#include "harness/DevelopedWorld.h"

#include "facilities/factory/FactoryInfo.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/PullMgr.h"
#include "facilities/port/PortMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "world/BuildMgr.h"
#include "world/DamInfo.h"
#include "world/DynamoInfo.h"
#include "world/EnvInfo.h"
#include "world/UpgradeMgr.h"
#include "world/WorldMgr.h"

namespace rw::test {
namespace {

// Longest walk of a worker from a tree or the shore to the dam.
constexpr int kCarrySeconds = 60;

// Delivers every piece the floor under construction still needs, as its carriers would.
void BuildCurrentFloor() {
  WorldMgr& worlds = WorldMgr::Instance();
  // Type and count are read anew on each pass, so a floor that asks for another type of piece once
  // one is complete is served too. With 3 pieces left, one AddBuildOffset carrying 3 goes out,
  // followed by three AddBuildCount messages.
  while (!worlds.CheckCurFinish()) {
    BuildItemType type = worlds.GetCurBuildType();
    int left = worlds.GetBuildLeftCount();
    Send::SendMsg(SendType::AddBuildOffset, {left});
    for (int piece = 0; piece < left; ++piece) Send::SendMsg(SendType::AddBuildCount, {type});
  }
}

// Develops the current world as DevelopStartWorld describes, without the five seconds of play.
std::string DevelopCurrentWorld(GameHarness& game) {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  WorldInfo& world = *WorldMgr::Instance().curWorld;
  // The wallet is filled once, before the first purchase, so that money is not what stops the
  // upgrade loops below.
  wallet.SetGold(1e30);
  wallet.SetDiamond(1e9);

  for (auto& floor : world.damInfo->infoList) {
    // The result is not looked at here; the state read after a frame decides what follows. A floor
    // waiting for pieces gets them delivered, one whose count is finished still needs Unlock(),
    // and one that is already open skips both branches.
    floor->TryUnlock();
    game.Step();
    if (floor->State() == UnlockState::WaitCount) {
      BuildCurrentFloor();
      game.Step();
      // A piece a worker already carries counts when the worker arrives with it.
      for (int second = 0; second < kCarrySeconds && floor->State() == UnlockState::WaitCount; ++second)
        game.RunSeconds(1);
    }
    if (floor->State() == UnlockState::CountFinish) floor->Unlock();
    if (floor->State() != UnlockState::Unlock) return "a floor did not open";
    // Levels the floor until an upgrade is refused, then prestiges and levels again, until no
    // reset is left. A floor that can be reset twice runs the inner loop three times, so it ends
    // levelled after its last prestige.
    while (true) {
      while (floor->TryUpgrade()) {
      }
      if (!floor->CanReset()) break;
      floor->PrestigeUpgrade();
    }
    // A refused upgrade ends the loop above without saying why, so the top is checked separately.
    // The other upgrade loops here are followed by the same kind of check.
    if (!floor->CheckAllMax()) return "a floor is not at its top";
    game.Step();
  }

  // A world may have no generators; the null check passes over them without a failure. Factory,
  // fishing and scenery are optional in the same way.
  if (world.dynamoInfo) {
    for (auto& generator : world.dynamoInfo->infoList) {
      generator->TryUnlock();
      if (generator->State() != UnlockState::Unlock) return "a generator was not bought";
      game.Step();
    }
  }

  if (FactoryInfo* factory = world.factoryInfo.get()) {
    factory->Unlock();
    while (!factory->CheckTruckMax()) factory->UpgradeTruck(false);
    while (!factory->CheckForkliftMax()) factory->UpgradeForklift(false);
    if (factory->State() != UnlockState::Unlock) return "the factory was not bought";
    for (FactoryUpgradeInfo* upgrade : FactoryUpgradeMgr::Instance().GetCurList()) {
      while (upgrade->TryUpgrade(false)) {
      }
      if (!upgrade->CheckMax()) return "a factory upgrade is not at its top";
    }
    game.Step();
  }

  // Dereferenced without a check, unlike the optional parts: every world developed here must have
  // a port.
  PortInfo& port = *world.portInfo;
  port.TryUnlock();
  if (!port.CheckPortUnlock()) return "the port was not bought";
  for (PortItemInfo* upgrade : PortMgr::Instance().GetCurList()) {
    while (upgrade->TryUpgrade()) {
    }
    if (!upgrade->IsMax()) return "a port upgrade is not at its top";
  }
  game.Step();

  if (FishingInfo* fishing = world.fishingInfo.get()) {
    for (const auto& spot : fishing->InfoList()) {
      // The balance is put back to one ticket before every spot, so each unlock has one at hand
      // whether or not the previous one spent it.
      wallet.SetSkipADTicket(1);
      spot->TryUnlock();
    }
    if (fishing->GetUnlockCount() != FishingInfo::MAX_FISGING_SPOT) return "a fishing arm did not open";
    game.Step();
  }

  for (BuildItemInfo* worker : BuildMgr::Instance().GetCurList()) {
    worker->TryUnlock();
    while (worker->TryUpgrade(false, 1)) {
    }
    if (!worker->IsUnlock() || !worker->IsMax()) return "a worker is not hired at the top level";
    game.Step();
  }

  for (const auto& [type, lines] : UpgradeMgr::Instance().upgradeDic) {
    for (const auto& line : lines) {
      // A locked line is passed over and counts as no failure, so success speaks for the unlocked
      // lines alone.
      if (!line->IsUnLock()) continue;
      while (!line->IsMax() && line->CanUpgrade()) line->Upgrade(false, 1);
      if (!line->IsMax()) return "a research line is not at its top";
    }
  }
  game.Step();

  // Lock worlds have no scenery animals.
  if (EnvInfo* scenery = world.envInfo.get()) {
    scenery->SetUnlockDolphin();
    scenery->SetUnlockMonster();
    game.Step();
  }
  return {};
}

}  // namespace

std::string DevelopStartWorld(GameHarness& game) {
  if (WorldMgr::Instance().curWorld->worldIndex != 1) return "the game did not start in world 1";
  if (std::string failure = DevelopCurrentWorld(game); !failure.empty()) return failure;
  game.RunSeconds(5);
  // Cleared after the play, so messages of both the purchases and the five seconds are gone.
  game.ClearMessages();
  return {};
}

std::string DevelopLockWorld(GameHarness& game) {
  // Both keys must be in the save before the restart for the boot to pick them up; the world check
  // below confirms that it did.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLockWorld);
  LocalSave::SetInt("CUR_WORLD_ID", kLockWorld);
  game.Restart();
  // Fetched after the restart, so the reference names the newly booted world and not the one
  // before it.
  WorldInfo& world = *WorldMgr::Instance().curWorld;
  if (world.worldIndex != kLockWorld) return "the game did not restart in the lock world";
  if (std::string failure = DevelopCurrentWorld(game); !failure.empty()) return failure;
  for (LadderBoatInfo* kind : LadderBoatMgr::Instance().GetList(kLockWorld))
    kind->SetState(UnlockState::Unlock);
  for (PullItemInfo* line : PullMgr::Instance().GetList(kLockWorld)) {
    while (line->TryUpgrade(false)) {
    }
    if (!line->IsMax()) return "a tow-boat line is not at its top";
  }
  for (const auto& scanner : world.scanningInfo->InfoList()) scanner->SetState(UnlockState::Unlock);
  for (const auto& service : world.serviceInfo->InfoList()) service->SetState(UnlockState::Unlock);
  // Sent once all the states above are set directly, and before the play, so that listeners
  // refresh against the finished world.
  Send::SendMsg(SendType::RefreshWorldData);
  game.RunSeconds(5);
  game.ClearMessages();
  return {};
}

}  // namespace rw::test
