// The generator panels of the running game, tapped as a player does through the camera: buying a
// generator, its countdown and fill, collecting with fly coins, and the panel following each world.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/CurrencyMgr.h"
#include "framework/LanguageMgr.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "types/CurrencyType.h"
#include "ui/WorldPanelFixture.h"
#include "world/DynamoInfo.h"
#include "world/DynamoItemInfo.h"

namespace rw {
namespace {

using engine::Transform;
using test::GameHarness;

constexpr const char* kBuy = "DynamoUnlockUI/BG/btnUpgrade";
constexpr const char* kCollect = "DynamoUI/Canvas/btnCollect";

std::string Amount(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }

DynamoItemInfo& Generator(int index) {
  return *WorldMgr::Instance().curWorld->dynamoInfo->infoList.at(index);
}

void SaveGenerator(int world, int index, const char* state) {
  LocalSave::SetString(engine::Format("Dynamo_{0}_{1}_UNLOCK_STATE", world, index), state);
}

class GeneratorPanelTest : public test::WorldPanelFixture {
 protected:
  // World 1 with two floors open, so its first generator waits to be bought, and the camera on it.
  GeneratorPanelTest() {
    test::SaveOpenFloors(1, 2, 1);
    SaveGenerator(1, 0, "WaitUnlock");
    test::RestartIn(game, 1);
    LookAt(0);
  }

  Transform* Panel(int index) const override {
    engine::GameObject* panel = test::Scene().Dynamo().GetItemView(index)->Panel().itemGO();
    return panel != nullptr ? panel->transform() : nullptr;
  }
};

TEST_F(GeneratorPanelTest, BuyingByTapShowsTheCountdownAndCollectingFliesTenCoins) {
  DynamoItemInfo& generator = Generator(0);
  const double price = generator.GetUnlockCost();
  EXPECT_TRUE(Shown(0, "DynamoUnlockUI"));
  EXPECT_FALSE(Shown(0, "DynamoUI"));
  EXPECT_EQ(TextOf(0, "DynamoUnlockUI/BG/btnUpgrade/Text"), Amount(price));
  EXPECT_EQ(TextOf(0, "DynamoUnlockUI/BG/txtTitle"), "UNLOCK Generator");

  // Short of the price the button is grey and a tap buys nothing.
  SetGold(price - 1);
  ExpectPaint(0, kBuy, "#B7B7B7FF", "#6F6F6FFF");
  ASSERT_TRUE(Tap(0, kBuy));
  EXPECT_EQ(generator.State(), UnlockState::WaitUnlock);
  EXPECT_TRUE(game.played().SoundsOf("Unlock").empty());

  SetGold(price);
  ExpectPaint(0, kBuy, "#AE23FFFF", "#8926C3FF");
  game.played().Clear();
  ASSERT_TRUE(Tap(0, kBuy));
  ASSERT_EQ(generator.State(), UnlockState::Unlock);
  EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
  EXPECT_FALSE(Shown(0, "DynamoUnlockUI"));
  EXPECT_TRUE(Shown(0, "DynamoUI"));
  EXPECT_EQ(TextOf(0, "DynamoUI/Canvas/txtNum"), Amount(0));
  EXPECT_FALSE(Shown(0, "DynamoUI/Canvas/imgTip"));
  ExpectPaint(0, kCollect, "#B7B7B7FF", "#6F6F6FFF");

  // The countdown and the fill follow the cycle, redrawn every second.
  game.RunSeconds(20.5);
  EXPECT_EQ(TextOf(0, "DynamoUI/Canvas/FillBG/txtEarn"),
            ToolMgr::Instance().GetTimeDesc(generator.GetLeftTime(), true));
  EXPECT_NEAR(At(0, "DynamoUI/Canvas/FillBG/imgFill")->GetComponent<engine::Image>()->fillAmount(), 1.0f / 3,
              0.03f);

  game.RunSeconds(40);
  const double waiting = generator.CurGain();
  ASSERT_GT(waiting, 0);
  EXPECT_EQ(TextOf(0, "DynamoUI/Canvas/txtNum"), Amount(waiting));
  EXPECT_TRUE(Shown(0, "DynamoUI/Canvas/imgTip"));
  ExpectPaint(0, kCollect, "#FFB900FF", "#F47101FF");

  const double gold = CurrencyMgr::Instance().Gold();
  ASSERT_NO_FATAL_FAILURE(ExpectCollectPays(0, kCollect, waiting));
  const auto flights = game.MessagesOf(SendType::ShowFlyCoin);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(ArgAt<engine::Vector3>(flights[0].args, 1),
            ToolMgr::Instance().GetScreenPos(Util::GetControlPos(At(0, kCollect))));
  EXPECT_LT(At(0, kCollect)->localScale().x, 1.0f);
  game.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(At(0, kCollect)->localScale().x, 1.0f);
  EXPECT_EQ(TextOf(0, "DynamoUI/Canvas/txtNum"), Amount(0));
  EXPECT_FALSE(Shown(0, "DynamoUI/Canvas/imgTip"));
  ExpectPaint(0, kCollect, "#B7B7B7FF", "#6F6F6FFF");

  // With nothing waiting a tap does nothing a player would notice.
  game.played().Clear();
  game.ClearMessages();
  ASSERT_TRUE(Tap(0, kCollect));
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + waiting);
  EXPECT_TRUE(game.played().sounds().empty());
  EXPECT_TRUE(game.played().haptics().empty());
  EXPECT_EQ(game.CountOf(SendType::ShowFlyCoin), 0);
  EXPECT_FLOAT_EQ(At(0, kCollect)->localScale().x, 1.0f);
}

TEST_F(GeneratorPanelTest, TheTitleFollowsTheLanguageAndTheWorldsThemeName) {
  LanguageMgr::Instance().SwitchLanguage(LanguageMgr::ChineseSimplified);
  game.Step();
  EXPECT_EQ(TextOf(0, "DynamoUnlockUI/BG/txtTitle"), "解锁 发电机");
  LanguageMgr::Instance().SwitchLanguage(LanguageMgr::English);
  game.Step();
  EXPECT_EQ(TextOf(0, "DynamoUnlockUI/BG/txtTitle"), "UNLOCK Generator");

  // The Glacier world names its generators after its own theme.
  test::SaveOpenFloors(3, 2, 1);
  SaveGenerator(3, 0, "WaitUnlock");
  test::RestartIn(game, 3);
  EXPECT_EQ(TextOf(0, "DynamoUnlockUI/BG/txtTitle"), "UNLOCK Ice Turbine");
}

// One panel serves the first generator of each world in turn: after a world change it has one
// handler on each button and hears only the generator it shows.
TEST_F(GeneratorPanelTest, APanelReboundToAnotherWorldsGeneratorActsOnItAlone) {
  test::SaveOpenFloors(3, 2, 1);
  SaveGenerator(3, 0, "WaitUnlock");
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 3);
  game.Restart();
  LookAt(0);
  DynamoItemInfo& first = Generator(0);
  SetGold(first.GetUnlockCost());
  ASSERT_TRUE(Tap(0, kBuy));
  ASSERT_EQ(first.State(), UnlockState::Unlock);

  // Through the lock world, which has no generators: the panel lets go of the first one there.
  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  ASSERT_EQ(WorldMgr::Instance().GetWorldType(), WorldType::Ladder);
  EXPECT_TRUE(first.refreshTimeAction.empty());
  EXPECT_TRUE(first.refreshGainAction.empty());
  EXPECT_TRUE(first.unlockAction.empty());
  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), 3);
  LookAt(0);
  DynamoItemInfo& second = Generator(0);
  ASSERT_NE(&second, &first);

  // The generator left behind no longer draws on the panel.
  first.SetCurGain(123);
  first.refreshGainAction();
  EXPECT_EQ(TextOf(0, "DynamoUI/Canvas/txtNum"), Amount(second.CurGain()));

  SetGold(second.GetUnlockCost());
  game.played().Clear();
  ASSERT_TRUE(Tap(0, kBuy));
  ASSERT_EQ(second.State(), UnlockState::Unlock);
  EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
  game.RunSeconds(61);
  const double waiting = second.CurGain();
  ASSERT_GT(waiting, 0);
  const double gold = CurrencyMgr::Instance().Gold();
  game.played().Clear();
  ASSERT_TRUE(Tap(0, kCollect));
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + waiting);
  EXPECT_EQ(game.played().SoundsOf("ResourceCollect").size(), 1u);
  EXPECT_DOUBLE_EQ(first.CurGain(), 123);
}

}  // namespace
}  // namespace rw
