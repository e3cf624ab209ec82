// What the facilities pay into the wallet when an amount is no number or overflows a double.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class FacilityPayoutTest : public ::testing::Test {
 protected:
  // Opens every floor of the current world and its spot 0 through the ad gate.
  template <class Spots>
  void OpenFirstSpot(Spots& spots) {
    for (int i = 0; i < 5; ++i) Floor(Worlds().CurWorldID(), i).Unlock();
    Wallet().SetSkipADTicket(1);
    spots.InfoList()[0]->TryUnlock();
    ASSERT_EQ(spots.GetUnlockCount(), 1);
  }

  GameHarness game_;
};

TEST_F(FacilityPayoutTest, AnAmountThatIsNoNumberIsNeverPaidWhereAnOverflowingOneSaturatesTheWallet) {
  FishingInfo& fishing = *Worlds().curWorld->fishingInfo;
  OpenFirstSpot(fishing);
  fishing.InfoList()[0]->SetOnceGain(kNaN);
  Wallet().SetGold(5);
  game_.RunSeconds(10);
  EXPECT_EQ(Wallet().Gold(), 5);

  PortInfo& port = *Worlds().curWorld->portInfo;
  Wallet().SetGold(port.GetUnlockCost());
  port.TryUnlock();
  port.SetSecondIncome(kNaN);
  game_.RunSeconds(1);
  Send::SendMsg(SendType::PortGainOnce);
  EXPECT_EQ(port.PortGold(), 0);
  EXPECT_EQ(port.MoneyModelCount, 2);

  // A catch worth more than a double holds fills the wallet to infinity, which the store keeps as
  // its largest number.
  fishing.InfoList()[0]->SetOnceGain(kInf);
  game_.RunSeconds(5);
  EXPECT_EQ(Wallet().Gold(), kInf);
  EXPECT_EQ(LocalSave::GetString("Gold"), "1.79769313486231E+308");

  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 3);
  LocalSave::SetInt("CUR_WORLD_ID", 3);
  game_.Restart();
  AquaticShowInfo& show = *Worlds().curWorld->aquaticShowInfo;
  OpenFirstSpot(show);
  show.InfoList()[0]->SetOnceGain(kNaN);
  Wallet().SetGold(5);
  game_.RunSeconds(10);
  EXPECT_EQ(Wallet().Gold(), 5);
}

}  // namespace
}  // namespace rw
