// The lock world fully developed: five lanes cycling, every boat kind owned, every tow boat, scanner
// and service station open. A small driver answers the lanes as their boats do, at once.
#include <benchmark/benchmark.h>

#include <array>

#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/LadderItemView.h"
#include "facilities/lock/PullMgr.h"
#include "framework/BroadcastCallBack.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace {

using namespace rw;
using rw::test::GameHarness;

constexpr int kLock = 2;
constexpr int kLanes = 5;

// Plays the boat of every lane: into the next chamber, out of the lock, and the next boat in.
class LaneDriver {
 public:
  LaneDriver() {
    Send::RegisterMsg(SendType::LadderBoatMoveNext, BroadcastCallBack::Of<&LaneDriver::OnMoveNext>(this));
    Send::RegisterMsg(SendType::LadderBoatMoveOut, BroadcastCallBack::Of<&LaneDriver::OnMoveOut>(this));
    Send::RegisterMsg(SendType::CreateLadderBoat, BroadcastCallBack::Of<&LaneDriver::OnCreate>(this));
    for (int lane = 0; lane < kLanes; ++lane) Lane(lane).OpenFirstDoor();
  }
  ~LaneDriver() {
    Send::UnregisterMsg(SendType::LadderBoatMoveNext, BroadcastCallBack::Of<&LaneDriver::OnMoveNext>(this));
    Send::UnregisterMsg(SendType::LadderBoatMoveOut, BroadcastCallBack::Of<&LaneDriver::OnMoveOut>(this));
    Send::UnregisterMsg(SendType::CreateLadderBoat, BroadcastCallBack::Of<&LaneDriver::OnCreate>(this));
  }

  // What the boats do in the frame after the lanes called them.
  void Pump() {
    for (int lane = 0; lane < kLanes; ++lane) {
      Action action = pending[lane];
      pending[lane] = Action::None;
      switch (action) {
        case Action::None:
          break;
        case Action::IntoChamber:
          waiting[lane] = false;
          Lane(lane).CloseDoor(nullptr, false);
          waiting[lane] = true;
          break;
        case Action::Leave:
          Lane(lane).CloseDoor(nullptr, true);
          break;
        case Action::Enter:
          Lane(lane).OpenFirstDoor();
          break;
      }
    }
  }

 private:
  enum class Action { None, IntoChamber, Leave, Enter };

  static LadderItemView& Lane(int lane) { return *WorldViewMgr::Instance().GetLadderItemView(lane); }

  void OnMoveNext(const MsgArgs& args) {
    const int lane = ArgAt<int>(args, 0);
    if (!waiting[lane]) return;
    waiting[lane] = false;
    pending[lane] = Action::IntoChamber;
  }
  void OnMoveOut(const MsgArgs& args) { pending[ArgAt<int>(args, 0)] = Action::Leave; }
  void OnCreate(const MsgArgs& args) {
    const int lane = ArgAt<int>(args, 0);
    waiting[lane] = true;
    pending[lane] = Action::Enter;
  }

  std::array<Action, kLanes> pending{};
  std::array<bool, kLanes> waiting{true, true, true, true, true};
};

void Develop(GameHarness& game) {
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
  LocalSave::SetInt("CUR_WORLD_ID", kLock);
  game.Restart();
  WorldInfo& world = *WorldMgr::Instance().GetWorld(kLock);
  for (int i = 0; i < kLanes; ++i) {
    DamItemInfo& floor = *world.damInfo->infoList[i];
    floor.Unlock();
    floor.SetLevel(DamItemInfo::MAX_LEVEL);
    floor.RefreshData(false);
    floor.refreshModelAction(false);
  }
  for (LadderBoatInfo* kind : LadderBoatMgr::Instance().GetList(kLock)) kind->SetState(UnlockState::Unlock);
  for (PullItemInfo* line : PullMgr::Instance().GetList(kLock)) line->SetLevel(line->refPull->MaxLv);
  for (const auto& scanner : world.scanningInfo->InfoList()) scanner->SetState(UnlockState::Unlock);
  for (const auto& service : world.serviceInfo->InfoList()) service->SetState(UnlockState::Unlock);
  Send::SendMsg(SendType::RefreshWorldData);
  game.RunSeconds(5);
}

// One frame of the developed lock world with its five lanes cycling.
void BM_OneFrameOfADevelopedLockWorld(benchmark::State& state) {
  GameHarness game;
  Develop(game);
  LaneDriver driver;
  game.RunSeconds(10);
  for (auto _ : state) {
    game.Step();
    driver.Pump();
    game.ClearMessages();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneFrameOfADevelopedLockWorld)->Unit(benchmark::kMicrosecond);

// One in-game hour of that world at 60 frames a second, headless.
void BM_OneHourOfADevelopedLockWorld(benchmark::State& state) {
  GameHarness game;
  Develop(game);
  LaneDriver driver;
  constexpr int kFrames = 3600 * 60;
  double paid = 0;
  for (auto _ : state) {
    const double before = WorldMgr::Instance().GetWorld(kLock)->damInfo->infoList[0]->OffsetGold();
    for (int frame = 0; frame < kFrames; ++frame) {
      game.Step();
      driver.Pump();
      if (frame % 600 == 0) game.ClearMessages();
    }
    paid = WorldMgr::Instance().GetWorld(kLock)->damInfo->infoList[0]->OffsetGold() - before;
  }
  state.counters["lane0 paid"] = paid;
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneHourOfADevelopedLockWorld)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
