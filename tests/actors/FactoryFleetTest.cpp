// The factory's fleet in the booted game: the spawner makes the owned trucks and forklifts and the
// next ones to buy, the forklifts carry the stack's batteries into the trucks one at a time, a full
// truck drives out and comes back with cash after its countdown, and a tap on it pays the trip once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actors/CarMgr.h"
#include "actors/RobotAutoRotateProxy.h"
#include "actors/TriggerProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "actors/vehicle/ForkliftProxy.h"
#include "actors/vehicle/TruckProxy.h"
#include "engine/ui/Text.h"
#include "facilities/factory/FactoryInfo.h"
#include "facilities/factory/FactoryUpgradeInfo.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "facilities/factory/FactoryView.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "meta/ADMgr.h"
#include "meta/GuideMgr.h"
#include "scene/SceneTestSupport.h"
#include "types/ADType.h"
#include "types/DarkType.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using engine::Transform;
using engine::Vector3;
using test::GameHarness;

FactoryInfo& Factory() { return *WorldMgr::Instance().curWorld->factoryInfo; }
CarMgr& Cars() { return CarMgr::Instance(); }

FactoryUpgradeInfo& Upgrade(FactoryUpgradeType type) {
  for (FactoryUpgradeInfo* upgrade : FactoryUpgradeMgr::Instance().GetCurList()) {
    if (upgrade->Type() == type) return *upgrade;
  }
  throw std::runtime_error("no such factory upgrade");
}

// Saves world `world` with three floors open at `level` and its factory bought with the fleet given.
void SaveFactory(int world, int trucks, int forklifts, int level = 25) {
  test::SaveOpenFloors(world, 3, level);
  LocalSave::SetString(engine::Format("Factory_{0}_STATE", world), "Unlock");
  LocalSave::SetInt(engine::Format("Factory_{0}_TRUCK_LEVEL", world), trucks);
  LocalSave::SetInt(engine::Format("Factory_{0}_FORKLIFT_LEVEL", world), forklifts);
}

std::vector<TruckProxy*> Trucks() {
  std::vector<TruckProxy*> trucks;
  for (const auto& truck : Cars().truckList) trucks.push_back(truck.get());
  return trucks;
}

std::vector<ForkliftProxy*> Forklifts() {
  std::vector<ForkliftProxy*> forklifts;
  for (const auto& forklift : Cars().forkList) forklifts.push_back(forklift.get());
  return forklifts;
}

int Unlocked(const std::vector<ForkliftProxy*>& forklifts) {
  int count = 0;
  for (const ForkliftProxy* forklift : forklifts)
    count += forklift->GetState() != ForkliftState::Lock ? 1 : 0;
  return count;
}

bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 0.01f; }

class FactoryFleetTest : public ::testing::Test {
 protected:
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }

  GameHarness game;
};

TEST_F(FactoryFleetTest, TheSpawnerMakesTheOwnedFleetAndTheNextVehiclesToBuy) {
  struct Case {
    int trucks;
    int forklifts;
    int spawnedForklifts;
  };
  for (const Case c : {Case{1, 1, 2}, Case{2, 3, 4}, Case{3, 5, 6}, Case{3, 6, 6}}) {
    SCOPED_TRACE(testing::Message() << c.trucks << " trucks, " << c.forklifts << " forklifts");
    SaveFactory(1, c.trucks, c.forklifts);
    game.Restart();
    game.Step();
    const std::vector<TruckProxy*> trucks = Trucks();
    ASSERT_EQ(trucks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(trucks[i]->truckIndex, i);
      if (i < c.trucks) {
        EXPECT_EQ(trucks[i]->GetState(), TruckState::Wait) << i;
        EXPECT_TRUE(Near(trucks[i]->transform()->position(), Cars().GetTruckWaitPos(i))) << i;
      } else {
        EXPECT_EQ(trucks[i]->GetState(), TruckState::Lock) << i;
        EXPECT_TRUE(Near(trucks[i]->transform()->position(), Cars().GetTruckLockPos(i))) << i;
      }
    }
    const std::vector<ForkliftProxy*> forklifts = Forklifts();
    ASSERT_EQ(static_cast<int>(forklifts.size()), c.spawnedForklifts);
    EXPECT_EQ(Unlocked(forklifts), c.forklifts);
    for (int i = 0; i < c.spawnedForklifts; ++i) {
      EXPECT_EQ(forklifts[i]->forkIndex, i);
      if (i >= c.forklifts) {
        EXPECT_EQ(forklifts[i]->GetState(), ForkliftState::Lock);
        EXPECT_TRUE(Near(forklifts[i]->transform()->position(), Cars().GetForkliftLockPos(i)));
      }
    }
    // Every countdown label over the loading spots is hidden while no truck is away.
    for (const Transform* label : Cars().truckWaitUIRoot->children())
      EXPECT_FALSE(label->gameObject()->activeSelf());
  }
}

TEST_F(FactoryFleetTest, EveryWorldKindWithAFactoryDrivesItsOwnVehicles) {
  for (const int world : {3, 4, 5, 6, 7}) {
    SaveFactory(world, 2, 2);
    test::RestartIn(game, world);
    game.Step();
    const std::string kind = EnumName(WorldMgr::Instance().GetWorldType());
    SCOPED_TRACE(kind);
    ASSERT_EQ(Trucks().size(), 3u);
    ASSERT_EQ(Forklifts().size(), 3u);
    EXPECT_EQ(Trucks()[0]->gameObject()->name(), "Truck_" + kind + "(Clone)");
    EXPECT_EQ(Forklifts()[0]->gameObject()->name(), "Forklift_" + kind + "(Clone)");
    EXPECT_EQ(Trucks()[1]->GetState(), TruckState::Wait);
    EXPECT_EQ(Trucks()[2]->GetState(), TruckState::Lock);
  }
}

TEST_F(FactoryFleetTest, BuyingTrucksAndForkliftsUpToTheirMaximaUnlocksTheSpawnedOnes) {
  SaveFactory(1, 1, 1);
  game.Restart();
  game.Step();
  CurrencyMgr::Instance().SetGold(1e30);
  while (!Factory().CheckTruckMax()) {
    ASSERT_TRUE(Factory().CheckCanUnlockTruck());
    Factory().UpgradeTruck(false);
    const int level = Factory().TruckLevel();
    EXPECT_EQ(Trucks()[level - 1]->GetState(), TruckState::LockToWait);
    ASSERT_TRUE(RunUntil([&] { return Trucks()[level - 1]->GetState() == TruckState::Wait; }, 30));
    EXPECT_TRUE(Near(Trucks()[level - 1]->transform()->position(), Cars().GetTruckWaitPos(level - 1)));
  }
  EXPECT_EQ(Trucks().size(), 3u);
  while (!Factory().CheckForkliftMax()) {
    Factory().UpgradeForklift(false);
    const int level = Factory().ForkliftLevel();
    const std::vector<ForkliftProxy*> forklifts = Forklifts();
    EXPECT_EQ(static_cast<int>(forklifts.size()), std::min(level + 1, FactoryInfo::MAX_FORKLIFT));
    EXPECT_EQ(Unlocked(forklifts), level);
    game.Step();
  }
  // A free one past the maximum adds none.
  Factory().UpgradeForklift(true);
  EXPECT_EQ(Forklifts().size(), 6u);
  EXPECT_EQ(Unlocked(Forklifts()), 6);
}

bool InFlight(const Transform& item) {
  const auto* fly = item.gameObject()->GetComponent<ItemFlyProxy>();
  return fly != nullptr && fly->flyTweener && fly->flyTweener->IsActive();
}

// Follows every battery that landed on the stack, frame by frame: it is on the stack, on a fork, on
// a truck or delivered by a truck that drove out, never in two of these and never lost; the stack
// stays within its cap and matches the model's count, and no truck is loaded by two forklifts. The
// stack's batteries stand at their slots, and those landed in a truck each in a slot of its own.
class Ledger {
 public:
  explicit Ledger(GameHarness& game) : game_(game) { Restart(); }

  // The scene was rebuilt: the batteries of the old one went with it.
  void Restart() {
    landedBefore_ = game_.CountOf(SendType::AddFactoyCurBatteryCount);
    delivered_ = 0;
    last_.clear();
  }

  void Check() {
    const FactoryView& view = WorldViewMgr::Instance().View()->Factory();
    const int stack = view.BatteryRoot()->childCount();
    ASSERT_LE(stack, Factory().maxBatteryCount);
    ASSERT_EQ(stack, Factory().curBatteryCount);
    for (int i = 0; i < stack; ++i)
      ASSERT_TRUE(view.BatteryRoot()->GetChild(i)->localPosition() == Factory().GetPos(i))
          << "stack slot " << i;
    int carried = 0;
    std::map<const TruckProxy*, int> loaders;
    for (ForkliftProxy* forklift : Forklifts()) {
      carried += forklift->batteryRoot->childCount();
      const ForkliftSubmitState at = forklift->GetSubmitState();
      if (forklift->GetState() == ForkliftState::Submit &&
          (at == ForkliftSubmitState::MoveToSubmit || at == ForkliftSubmitState::Submit))
        ++loaders[forklift->targetTruck.get()];
    }
    for (const auto& [truck, count] : loaders) ASSERT_LE(count, 1) << "truck " << truck->truckIndex;
    for (TruckProxy* truck : Trucks()) {
      const int load = truck->BatteryRoot()->childCount();
      std::set<std::tuple<float, float, float>> slots;
      for (const Transform* battery : truck->BatteryRoot()->children()) {
        if (InFlight(*battery)) continue;
        const Vector3 at = battery->localPosition();
        ASSERT_TRUE(slots.insert({at.x, at.y, at.z}).second)
            << "two batteries in one slot of truck " << truck->truckIndex;
        ASSERT_EQ(battery->localScale().x, TruckProxy::kBatteryScale);
      }
      auto seen = last_.find(truck);
      if (seen != last_.end() && seen->second.state == TruckState::DriveOut &&
          truck->GetState() == TruckState::WaitTime) {
        // It left with a full load and came back empty.
        EXPECT_GE(seen->second.load, truck->maxCapacity);
        delivered_ += seen->second.load;
        ++trips;
      }
      last_[truck] = {truck->GetState(), load};
      carried += load;
    }
    const int landed = game_.CountOf(SendType::AddFactoyCurBatteryCount) - landedBefore_;
    ASSERT_EQ(landed, stack + carried + delivered_);
    totalDelivered = std::max(totalDelivered, delivered_);
  }

  int trips = 0;
  int totalDelivered = 0;

 private:
  struct Seen {
    TruckState state;
    int load;
  };
  GameHarness& game_;
  int landedBefore_ = 0;
  int delivered_ = 0;
  std::map<const TruckProxy*, Seen> last_;
};

// Collects every truck back with cash, as a player tapping each one would.
void CollectWaiting() {
  for (TruckProxy* truck : Trucks()) {
    if (truck->GetState() == TruckState::WaitCollect) truck->collectTrigger->clickAction();
  }
}

TEST_F(FactoryFleetTest, ForkliftsCarryEveryBatteryOnceAcrossAWorldChangeAndARestart) {
  SaveFactory(1, 3, 6);
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 2);
  game.Restart();
  Ledger ledger(game);
  const auto play = [&](double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      game.Step();
      CollectWaiting();
      ledger.Check();
      if (testing::Test::HasFatalFailure()) return;
    }
  };
  play(400);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(ledger.trips, 3) << "every truck went out at least once";

  // Through the screen's fade to the lock world, which has no fleet, and straight back.
  Send::SendMsg(SendType::EnableDark, {DarkType::Next});
  ASSERT_TRUE(RunUntil([] { return WorldMgr::Instance().CurWorldID() == 2; }, 10));
  game.RunSeconds(2);
  for (const TruckProxy* truck : Trucks()) ADD_FAILURE() << "a truck in the lock world " << truck->truckIndex;
  EXPECT_TRUE(Forklifts().empty());
  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step(2);
  ASSERT_EQ(Trucks().size(), 3u);
  ASSERT_EQ(Forklifts().size(), 6u);
  ledger.Restart();
  play(60);
  ASSERT_FALSE(HasFatalFailure());

  // Vehicles are not saved: a restart makes the fleet of the saved levels again at its spots.
  game.Restart();
  ASSERT_EQ(Trucks().size(), 3u);
  ASSERT_EQ(Forklifts().size(), 6u);
  for (const TruckProxy* truck : Trucks()) EXPECT_EQ(truck->GetState(), TruckState::Wait);
  ledger.Restart();
  play(60);
}

// The player looks at the collect area and taps the truck's cash.
bool TapTruck(GameHarness& game, const TruckProxy& truck) {
  Send::SendMsg(SendType::CameraFocus, {Cars().GetCollectCameraPoint()->position()});
  game.RunSeconds(1.5);
  return game.TapObject(truck.collectTrigger->transform());
}

const Transform* WaitLabel(int index) { return Cars().truckWaitUIRoot->GetChild(index); }
std::string WaitText(int index) {
  return WaitLabel(index)->Find("txtTime")->gameObject()->GetComponent<engine::Text>()->text;
}

TEST_F(FactoryFleetTest, ATruckIsAwayTwoMinutesUnderItsCountdownAndATapOnItsCashPaysTheTripOnce) {
  for (const bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "double gain running" : "no boost");
    SaveFactory(1, 1, 1);
    LocalSave::SetInt("Factory_1_TRUCK_LEVEL", 1);
    game.Restart();
    TruckProxy* truck = Trucks()[0];
    ASSERT_TRUE(RunUntil([&] { return truck->GetState() == TruckState::DriveOut; }, 300));
    // It follows its curve turned by the auto-rotator, which lets go once it is out.
    EXPECT_TRUE(truck->rotateProxy->enabled());
    const float heading = truck->transform()->eulerAngles().y;
    ASSERT_TRUE(RunUntil([&] { return truck->GetState() == TruckState::WaitTime; }, 60));
    EXPECT_NE(truck->transform()->eulerAngles().y, heading);
    EXPECT_FALSE(truck->rotateProxy->enabled());
    EXPECT_EQ(truck->BatteryRoot()->childCount(), 0);
    EXPECT_TRUE(WaitLabel(0)->gameObject()->activeSelf());
    EXPECT_EQ(WaitText(0), "02:00");
    game.RunSeconds(1.02);
    EXPECT_NE(WaitText(0), "02:00");
    EXPECT_EQ(WaitText(0).rfind("01:5", 0), 0u) << WaitText(0);
    game.RunSeconds(TruckProxy::OUT_DURATION - 2);
    EXPECT_EQ(truck->GetState(), TruckState::WaitTime);
    game.RunSeconds(1.1);
    EXPECT_EQ(truck->GetState(), TruckState::DriveInto);
    EXPECT_FALSE(WaitLabel(0)->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return truck->GetState() == TruckState::WaitCollect; }, 60));
    EXPECT_TRUE(Near(truck->transform()->position(), Cars().GetTruckWaitPos(0)));
    EXPECT_TRUE(Cars().CheckWaitCollectTruck());
    // The tap hint shows until the first truck is collected, also after a restart.
    EXPECT_EQ(truck->colloctTip->activeSelf(), !doubled);
    EXPECT_TRUE(truck->moneyUI->activeSelf());

    const double gain = truck->TripGain();
    ASSERT_GT(gain, 0);
    if (doubled) Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
    const double before = CurrencyMgr::Instance().Gold();
    const std::size_t sounds = game.played().SoundsOf("ResourceCollect").size();
    ASSERT_TRUE(TapTruck(game, *truck));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold() - before, doubled ? 2 * gain : gain);
    EXPECT_EQ(game.played().SoundsOf("ResourceCollect").size(), sounds + 1);
    EXPECT_EQ(truck->GetState(), TruckState::Collect);
    EXPECT_FALSE(GuideMgr::Instance().CanTipCollect());
    EXPECT_FALSE(truck->colloctTip->activeSelf());
    // A second tap, and two in one frame, find nothing more to pay.
    const double paid = CurrencyMgr::Instance().Gold();
    truck->collectTrigger->clickAction();
    truck->collectTrigger->clickAction();
    EXPECT_FALSE(game.TapObject(truck->collectTrigger->transform()));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), paid);
    // The cash goes layer by layer, then the truck waits for its next load.
    const int layers = truck->dollar->GetChild(0)->childCount();
    game.RunSeconds(truck->collectDuration * (layers + 1) + 0.05);
    EXPECT_EQ(truck->GetState(), TruckState::Wait);
    for (const Transform* layer : truck->dollar->GetChild(0)->children())
      EXPECT_FALSE(layer->gameObject()->activeSelf());
    EXPECT_FALSE(Cars().CheckWaitCollectTruck());
    if (doubled) Send::SendMsg(SendType::UseAD, {false, ADType::DoubleGain});
  }
}

TEST_F(FactoryFleetTest, VehiclesPickUpACapacityUpgradeMidLoad) {
  SaveFactory(1, 1, 1);
  game.Restart();
  ForkliftProxy* forklift = Forklifts()[0];
  TruckProxy* truck = Trucks()[0];
  EXPECT_EQ(forklift->maxCapacity, 2);
  EXPECT_EQ(truck->maxCapacity, 10);

  // The forklift's load is complete and in the air: one more level and it takes the third.
  ASSERT_TRUE(RunUntil([&] { return forklift->takeState == ForkliftTakeState::TakeFinish; }, 120));
  ASSERT_TRUE(Upgrade(FactoryUpgradeType::ForkliftCapacity).TryUpgrade(true));
  EXPECT_EQ(forklift->maxCapacity, 3);
  EXPECT_EQ(forklift->takeFsm->ActiveStateId(), ForkliftTakeState::Take);
  ASSERT_TRUE(RunUntil([&] { return forklift->GetState() == ForkliftState::Submit; }, 60));
  EXPECT_EQ(forklift->batteryRoot->childCount(), 3);

  // The truck has every slot reserved: one more level and it loads on to the new capacity.
  ASSERT_TRUE(RunUntil([&] { return truck->GetState() == TruckState::GetFinish; }, 300));
  const int aboard = truck->BatteryRoot()->childCount();
  ASSERT_TRUE(Upgrade(FactoryUpgradeType::TruckCapacity).TryUpgrade(true));
  EXPECT_EQ(truck->maxCapacity, 16);
  EXPECT_EQ(truck->GetState(), TruckState::Wait);
  int load = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (truck->GetState() != TruckState::DriveOut) load = truck->BatteryRoot()->childCount();
        return truck->GetState() == TruckState::DriveOut;
      },
      300));
  EXPECT_GE(load, aboard + 16);
  // An upgrade of the income per battery touches no vehicle.
  game.ClearMessages();
  ASSERT_TRUE(Upgrade(FactoryUpgradeType::AddIncome).TryUpgrade(true));
  EXPECT_EQ(truck->GetState(), TruckState::DriveOut);
}

TEST_F(FactoryFleetTest, AForkliftWhoseTruckIsOffTheMeshOrGoneGoesBackToItsSpotWithItsLoad) {
  SaveFactory(1, 1, 2);
  game.Restart();
  Ledger ledger(game);
  TruckProxy* truck = Trucks()[0];
  // The truck's unloading point moved far off the land.
  truck->submitPoint->SetPosition({500, -40, 500});
  ForkliftProxy* forklift = Forklifts()[0];
  ASSERT_TRUE(RunUntil([&] { return forklift->GetState() == ForkliftState::Submit; }, 120));
  for (int frame = 0; frame < 10 * 60; ++frame) {
    game.Step();
    ledger.Check();
    ASSERT_FALSE(HasFatalFailure());
  }
  EXPECT_LT(Vector3::Distance(forklift->transform()->position(), Cars().GetWaitTakePos(0)), 0.5f);
  EXPECT_EQ(forklift->batteryRoot->childCount(), forklift->maxCapacity);
  EXPECT_TRUE(truck->CheckCanSubmit()) << "given up, the truck is free for another forklift";

  // Back where it can be reached, the truck is taken again; it goes from the scene while a forklift
  // drives to it.
  truck->submitPoint->SetLocalPosition({0.8f, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return forklift->GetSubmitState() == ForkliftSubmitState::MoveToSubmit; }, 30));
  truck->Recycle();
  game.Step(2);
  EXPECT_EQ(forklift->GetState(), ForkliftState::Take);
  EXPECT_EQ(forklift->targetTruck.get(), nullptr);
  game.RunSeconds(5);
  EXPECT_LT(Vector3::Distance(forklift->transform()->position(), Cars().GetWaitTakePos(0)), 0.5f);
  EXPECT_EQ(forklift->batteryRoot->childCount(), forklift->maxCapacity);
}

TEST_F(FactoryFleetTest, AForkliftPastTheLastStartSpotIsClampedToItAndLogged) {
  SaveFactory(1, 1, 1);
  game.Restart();
  const int spots = Cars().unlockForkRoot->childCount();
  for (const int index : {spots, spots + 3}) {
    game.log().Clear();
    Cars().CreateForklift(index, true);
    EXPECT_EQ(game.log().Count("Out Of Index"), 1) << index;
    EXPECT_EQ(Cars().forkList.back()->forkIndex, spots - 1) << index;
  }
  game.log().Clear();
  Cars().CreateForklift(spots - 1, true);
  EXPECT_EQ(game.log().Count("Out Of Index"), 0);
}

// In a Fantasy world a man carries the bread and a horse cart takes it; the next carrier to hire
// comes in from the side three seconds after it appears, the hire panel hidden while it walks.
TEST_F(FactoryFleetTest, AFantasyWorldsBreadIsCarriedByMenIntoHorseCarts) {
  SaveFactory(4, 1, 1);
  test::RestartIn(game, 4);
  ASSERT_EQ(WorldMgr::Instance().GetWorldType(), WorldType::Fantasy);
  ForkliftProxy* man = Forklifts()[0];
  ForkliftProxy* next = Forklifts()[1];
  EXPECT_TRUE(man->isMan);
  EXPECT_EQ(man->batteryRoot.get(), man->transform()->Find("Man/Bread"));
  EXPECT_TRUE(Near(next->transform()->position(), Cars().newForkLockPoint->position()));
  TruckProxy* cart = Trucks()[0];
  EXPECT_FLOAT_EQ(cart->turnDis, 0.5f);
  ASSERT_NE(cart->horseAnim.get(), nullptr);

  Ledger ledger(game);
  const auto play = [&](double seconds, const std::function<bool()>& until) {
    for (int frame = 0; frame < seconds * 60 && !until(); ++frame) {
      game.Step();
      ledger.Check();
      if (HasFatalFailure()) return;
    }
  };
  const auto panel = [&] { return game.MessagesOf(SendType::EnableUnlockForkUI); };
  play(ForkliftProxy::kMoveOutDelay + 0.05, [] { return false; });
  ASSERT_EQ(panel().size(), 1u);
  EXPECT_FALSE(ArgAt<bool>(panel()[0].args, 0));
  play(30, [&] { return panel().size() == 2; });
  ASSERT_EQ(panel().size(), 2u);
  EXPECT_TRUE(ArgAt<bool>(panel()[1].args, 0));
  EXPECT_TRUE(Near(next->transform()->position(), Cars().GetForkliftLockPos(0)));

  int breadOnTheCart = 0;
  play(200, [&] {
    if (cart->GetState() == TruckState::DriveOut) return true;
    breadOnTheCart = cart->BatteryRoot()->childCount();
    return false;
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(cart->GetState(), TruckState::DriveOut);
  EXPECT_GE(breadOnTheCart, cart->maxCapacity);
  // Loaves lie two across on the cart, turned along it; the horse runs while the cart drives.
  const Transform* loaf = cart->BatteryRoot()->GetChild(1);
  test::ExpectNear(loaf->localPosition(), {TruckProxy::BREAD_X, 0, 0});
  EXPECT_FLOAT_EQ(loaf->localEulerAngles().y, 90);
  game.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(cart->horseAnim->GetFloat("Speed_f"), TruckProxy::kHorseRunSpeed);
}

}  // namespace
}  // namespace rw
