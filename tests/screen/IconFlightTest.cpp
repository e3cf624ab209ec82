// Icons flying to the counters of the top data window in the booted game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/items/FxCoinProxy.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "harness/GameHarness.h"
#include "types/CurrencyType.h"
#include "ui/MainWindow.h"
#include "ui/TopDataWindow.h"

namespace rw {
namespace {

using engine::Vector3;
using test::GameHarness;

class IconFlightTest : public ::testing::Test {
 protected:
  static TopDataWindow& Bar() { return *TopDataWindow::Instance(); }
  // The coins flying now: active ones under the window.
  static std::vector<FxCoinProxy*> Flying() {
    std::vector<FxCoinProxy*> coins;
    for (engine::Transform* child : Bar().transform()->children()) {
      auto* coin = child->GetComponent<FxCoinProxy>();
      if (coin != nullptr && child->gameObject()->activeSelf()) coins.push_back(coin);
    }
    return coins;
  }
  static Vector3 Drawn(const engine::Transform* control) { return Util::GetControlPos(control); }
  static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
  }

  GameHarness game_;
};

TEST_F(IconFlightTest, ACollectFromAWorldPanelFliesItsCoinsFromTheCanvasPointToTheGoldCounter) {
  game_.Step(2);
  // A panel sends the button's point on the 750-wide canvas, from its bottom-left corner.
  const engine::Rect canvas =
      Bar().GetComponent<engine::RectTransform>()->canvas()->rootCanvas()->rootFrame().rect;
  ASSERT_NEAR(canvas.width, 750, 0.5f);
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Gold, Vector3{375, 300, 0}, 10, true});
  std::vector<FxCoinProxy*> coins = Flying();
  ASSERT_EQ(coins.size(), 10u);
  const Vector3 start{canvas.xMin() + 375, canvas.yMin() + 300, 0};
  const Vector3 counter = Drawn(Bar().imgGold->transform());
  for (FxCoinProxy* coin : coins) {
    EXPECT_EQ(coin->imgCoin->sprite, "money1");
    ExpectNear(coin->spawnPos, start);
    ExpectNear(Drawn(coin->transform()), start);
    ExpectNear(coin->targetPos, counter);
    // The spread reaches 0.75 world units out.
    EXPECT_NEAR(Vector3::Distance(coin->flyPos, coin->spawnPos),
                0.75f * FxCoinProxy::CANVAS_UNITS_PER_WORLD_UNIT, 0.5f);
  }

  // Early in the fly-in every coin is still up; in the end each has reached the counter, where it
  // is drawn, and gone back to the pool.
  game_.RunSeconds(0.6);
  EXPECT_EQ(Flying().size(), 10u);
  game_.RunSeconds(10);
  EXPECT_TRUE(Flying().empty());
  for (FxCoinProxy* coin : coins) ExpectNear(Drawn(coin->transform()), counter);
}

TEST_F(IconFlightTest, EachCurrencyFliesItsIconToItsCounterAndNoCountFliesNothing) {
  game_.Step(2);
  const Vector3 from{10, 20, 0};
  struct Case {
    CurrencyType type;
    const char* icon;
    Vector3 target;
  };
  for (const Case& c :
       {Case{CurrencyType::Diamond, "diamond_1", Drawn(Bar().imgDiamond->transform())},
        Case{CurrencyType::ADTicket, "Icon_RemoveAD 1", Drawn(Bar().imgTicket->transform())},
        Case{CurrencyType::SpinTicket, "spinIcon", MainWindow::Instance()->GetBtnSpinClick()}}) {
    Send::SendMsg(SendType::ShowFlyCoin, {c.type, from, 3, false});
    const std::vector<FxCoinProxy*> coins = Flying();
    ASSERT_EQ(coins.size(), 3u) << c.icon;
    for (FxCoinProxy* coin : coins) {
      EXPECT_EQ(coin->imgCoin->sprite, c.icon);
      ExpectNear(coin->spawnPos, from);
      ExpectNear(coin->targetPos, c.target);
    }
    game_.RunSeconds(10);
    EXPECT_TRUE(Flying().empty()) << c.icon;
  }

  for (int count : {0, -2}) {
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Gold, from, count, false});
    EXPECT_TRUE(Flying().empty());
  }

  // Medals fly straight, with no spread, to the achievement button.
  Send::SendMsg(SendType::ShowFlyPrestige, {from, 2});
  const std::vector<FxCoinProxy*> medals = Flying();
  ASSERT_EQ(medals.size(), 2u);
  for (FxCoinProxy* medal : medals) {
    EXPECT_EQ(medal->imgCoin->sprite, "Medal");
    ExpectNear(medal->flyPos, from);
    ExpectNear(medal->targetPos, MainWindow::Instance()->GetBtnAchievementPos());
  }
}

}  // namespace
}  // namespace rw
