// The port panel of the pier and the tower and the port upgrade window in the running game, tapped
// as a player does: the offer, the purchase, collecting gold and diamonds with their flights, and
// buying boat upgrades with diamonds row by row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "facilities/port/PortInfo.h"
#include "facilities/port/PortMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "types/CurrencyType.h"
#include "ui/FlyCoinHandOff.h"
#include "ui/PortWindow.h"
#include "world/WorldTestSupport.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using engine::Transform;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Drives the port panel by object paths under the port's "UI" node and checks each tap against the
// port's state, the wallet, and the recorded sounds and messages. The helpers look up the current
// world's port on every call, so the same paths serve the pier and the tower and stay valid after
// a restart. Two tests start from a saved game through BootWithPort, while the first plays from a
// fresh boot up to the purchase. The last one needs no port: it sets up the camera by hand and
// calls SendFlyCoin directly.
constexpr const char* kBuy = "BoatUnlockUI/btnUnlock";
constexpr const char* kCollect = "Fishing groundUI/Canvas/btnCollect";
constexpr const char* kUpgrade = "BoatUpUI/btnUpgrade";

// Expected amounts go through the game's own number formatter, so the tests do not depend on how
// it shortens large numbers.
std::string Amount(double amount) { return ToolMgr::Instance().ACNum(amount, false, 3); }
PortInfo& CurPort() { return *Worlds().curWorld->portInfo; }
// Follows the current world, so after BootWithPort(2) it would give the tower's upgrade rather
// than the pier's.
PortItemInfo& Upgrade(BoatUpgradeType type) {
  return *PortMgr::Instance().GetItem(Worlds().CurWorldID(), type);
}

class PortPanelTest : public ::testing::Test {
 protected:
  // Asks for the world type each time instead of keeping a pointer, because a restart or a change
  // of world replaces the scene's object.
  static engine::GameObject* Port() {
    WorldView& scene = *WorldViewMgr::Instance().View();
    return Worlds().GetWorldType() == WorldType::Ladder ? scene.Tower().ItemGO() : scene.Port().ItemGO();
  }
  // A missing path is reported by name, but the helpers below use the result at once, so the path
  // must exist.
  static Transform* At(const std::string& path) {
    Transform* found = Port()->transform()->Find("UI/" + path);
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  // Takes the parents into account: a part that is active itself still counts as hidden under an
  // inactive panel.
  static bool Shown(const std::string& path) { return At(path)->gameObject()->activeInHierarchy(); }
  static std::string TextOf(const std::string& path) { return At(path)->GetComponent<engine::Text>()->text; }
  static void ExpectPaint(const std::string& path, const char* image, const char* shadow) {
    const ToolMgr& tools = ToolMgr::Instance();
    EXPECT_EQ(At(path)->GetComponent<engine::Image>()->color, tools.HexToColor(image)) << path;
    EXPECT_EQ(At(path)->GetComponent<engine::Shadow>()->effectColor, tools.HexToColor(shadow)) << path;
  }
  static void SetGold(double gold) {
    Wallet().SetGold(gold);
    // Sent by hand so that listeners learn of the new balance; the tests check the button's
    // colours right afterwards without running a frame.
    Send::SendMsg(SendType::GoldChange);
  }
  bool Tap(const std::string& path) {
    const bool tapped = game.TapObject(At(path));
    // Two frames let the effects of the tap reach the panel before the caller reads it. The result
    // says whether the tap landed, not whether anything was bought.
    game.Step(2);
    return tapped;
  }
  void LookAt(const char* point) {
    // The point is looked up from the port's root, not under "UI" as in At. The three seconds let
    // the camera arrive before the next tap.
    Send::SendMsg(SendType::CameraFocus, {Port()->transform()->Find(point)->position()});
    game.RunSeconds(3);
  }
  // Boots in `world` with its first two floors open and its port bought.
  void BootWithPort(int world) {
    for (int i = 0; i < 2; ++i) {
      // For world 1 the keys are Bam_1_0_UNLOCK_STATE and Bam_1_1_UNLOCK_STATE. All the saves are
      // written before Restart, so that the new boot starts from them.
      LocalSave::SetString(engine::Format("Bam_{0}_{1}_UNLOCK_STATE", world, i), "Unlock");
      LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_LEVEL", world, i), 1);
    }
    LocalSave::SetString(engine::Format("Port_{0}_UNLOCK_STATE", world), "Unlock");
    LocalSave::SetInt("CUR_WORLD_ID", world);
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", world);
    game.Restart();
    LookAt("CameraCollectPoint");
  }
  static std::string RowText(const PortItemView& row, const char* path) {
    return row.itemGO()->transform()->Find(path)->GetComponent<engine::Text>()->text;
  }

  GameHarness game;
};

TEST_F(PortPanelTest, ThePierIsOfferedBoughtByTapAndCollectedWithAFlightOfGoldAndOfDiamonds) {
  EXPECT_TRUE(Shown("UnderConstructionUI"));
  EXPECT_FALSE(Shown("BoatUnlockUI"));
  EXPECT_FALSE(Shown("Fishing groundUI"));
  EXPECT_FALSE(Shown("BoatUpUI"));

  // The second floor offers the port; the price comes up once the camera has shown it.
  for (int i = 0; i < 2; ++i) test::Floor(1, i).Unlock();
  ASSERT_EQ(CurPort().State(), UnlockState::WaitUnlock);
  // The state changes at once but the price stays hidden until the camera has made its visit,
  // which the 5.1 seconds below leave time for.
  EXPECT_FALSE(Shown("BoatUnlockUI"));
  game.RunSeconds(5.1);
  ASSERT_TRUE(Shown("BoatUnlockUI"));
  const double price = CurPort().GetUnlockCost();
  EXPECT_EQ(TextOf("BoatUnlockUI/btnUnlock/Text"), Amount(price));
  SetGold(price - 1);
  ExpectPaint(kBuy, "#B7B7B7FF", "#6F6F6FFF");
  ASSERT_TRUE(Tap(kBuy));
  EXPECT_EQ(CurPort().State(), UnlockState::WaitUnlock);

  // Exactly the price must be enough, while one gold less was refused above.
  SetGold(price);
  ExpectPaint(kBuy, "#AE23FFFF", "#8926C3FF");
  game.played().Clear();
  ASSERT_TRUE(Tap(kBuy));
  ASSERT_EQ(CurPort().State(), UnlockState::Unlock);
  EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
  EXPECT_FALSE(Shown("UnderConstructionUI"));
  EXPECT_FALSE(Shown("BoatUnlockUI"));
  EXPECT_TRUE(Shown("Fishing groundUI"));
  EXPECT_TRUE(Shown("BoatUpUI"));
  ExpectPaint(kCollect, "#B7B7B7FF", "#6F6F6FFF");

  LookAt("CameraCollectPoint");
  // Set after LookAt has run its three seconds, so nothing gathered in that time can alter the 500
  // and the 3.
  CurPort().SetPortGold(500);
  CurPort().SetPortDiamond(3);
  EXPECT_EQ(TextOf("Fishing groundUI/Canvas/money"), Amount(500));
  EXPECT_EQ(TextOf("Fishing groundUI/Canvas/diamond"), Amount(3));
  ExpectPaint(kCollect, "#FFB900FF", "#F47101FF");
  const double gold = Wallet().Gold();
  const double diamonds = Wallet().Diamond();
  // Worked out before the tap, while the button is at rest, for comparison with the position sent
  // in both messages.
  const engine::Vector3 onCanvas = ToolMgr::Instance().GetScreenPos(Util::GetControlPos(At(kCollect)));
  // Drops the purchase sound and the earlier messages, so the exact counts below belong to this
  // one tap.
  game.played().Clear();
  game.ClearMessages();
  ASSERT_TRUE(Tap(kCollect));
  EXPECT_DOUBLE_EQ(Wallet().Gold(), gold + 500);
  EXPECT_DOUBLE_EQ(Wallet().Diamond(), diamonds + 3);
  EXPECT_EQ(game.played().SoundsOf("ResourceCollect").size(), 1u);
  EXPECT_EQ(game.played().haptics(), std::vector<int>{SettingsMgr::kLightImpact});
  const auto flights = game.MessagesOf(SendType::ShowFlyCoin);
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(ArgAt<CurrencyType>(flights[0].args, 0), CurrencyType::Gold);
  // The count sent is not the sum collected: 500 gold ask for 10 coins, while 3 diamonds ask for
  // 3. Gold is sent first, so the order of the flights matters here.
  EXPECT_EQ(ArgAt<int>(flights[0].args, 2), 10);
  EXPECT_EQ(ArgAt<CurrencyType>(flights[1].args, 0), CurrencyType::Diamond);
  EXPECT_EQ(ArgAt<int>(flights[1].args, 2), 3);
  for (const auto& flight : flights) {
    EXPECT_EQ(ArgAt<engine::Vector3>(flight.args, 1), onCanvas);
    EXPECT_TRUE(ArgAt<bool>(flight.args, 3));
  }
  // Two frames after the tap the button is still shrunk by its press effect.
  EXPECT_LT(At(kCollect)->localScale().x, 1.0f);
  EXPECT_EQ(TextOf("Fishing groundUI/Canvas/money"), Amount(0));
  ExpectPaint(kCollect, "#B7B7B7FF", "#6F6F6FFF");

  // Nothing waiting: a tap does nothing a player would notice.
  game.RunSeconds(0.2);
  game.played().Clear();
  game.ClearMessages();
  ASSERT_TRUE(Tap(kCollect));
  EXPECT_TRUE(game.played().sounds().empty());
  EXPECT_EQ(game.CountOf(SendType::ShowFlyCoin), 0);
  // The earlier press effect had 0.2 seconds to finish, so a scale of 1 shows that this tap
  // started no new one.
  EXPECT_FLOAT_EQ(At(kCollect)->localScale().x, 1.0f);
}

// The pier window: opened from the panel's upgrade button, which hides until the window closes;
// each row buys one level with diamonds.
TEST_F(PortPanelTest, TheUpgradeButtonOpensThePierWindowWhoseRowsBuyLevelsWithDiamonds) {
  BootWithPort(1);
  // The tutorial's hand points at the upgrade button, the camera watches the collect button.
  EXPECT_EQ(WorldViewMgr::Instance().GetPortBtnUpgrade(), At(kUpgrade));
  EXPECT_EQ(WorldViewMgr::Instance().GetPortCollectBtn(), At(kCollect));
  EXPECT_FALSE(Shown("BoatUpUI/Tip"));

  game.played().Clear();
  ASSERT_TRUE(Tap(kUpgrade));
  game.RunSeconds(0.5);
  PortWindow* window = PortWindow::Instance();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->gameObject()->activeInHierarchy());
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
  EXPECT_FALSE(Shown("BoatUpUI"));
  EXPECT_EQ(window->txtTitle->text, "Pier upgrade");
  ASSERT_EQ(window->Rows().size(), 2u);
  // The reference is kept through the purchase and read again afterwards, so the window must
  // update this row in place rather than build a new one.
  const PortItemView& count = *window->Rows().At(0);
  EXPECT_EQ(RowText(count, "Level/txtLevel"), "1");
  // The present value comes first and the gain of the next level in brackets: 1(+1) here becomes
  // 2(+1) after one purchase.
  EXPECT_EQ(RowText(count, "txtDesc"), "Boats: 1(+1)");
  EXPECT_EQ(RowText(count, "btnUpgrade/txtCost"), Amount(Upgrade(BoatUpgradeType::Count).GetCost()));
  EXPECT_EQ(count.itemGO()->transform()->Find("icon")->GetComponent<engine::Image>()->sprite,
            "boat_count_Normal");
  EXPECT_EQ(window->Rows().At(1)->itemGO()->transform()->Find("icon")->GetComponent<engine::Image>()->sprite,
            "boat_income");
  // Reads the colour anew on each call, so it can be compared before and after the diamonds
  // arrive.
  const auto rowPaint = [&count] { return count.GetUpgradeBtn()->GetComponent<engine::Image>()->color; };
  EXPECT_EQ(rowPaint(), ToolMgr::Instance().HexToColor("#B7B7B7FF"));

  // Short of diamonds a tap buys nothing; with them, one level a tap and the pier's next dock.
  ASSERT_TRUE(game.Tap(count.GetUpgradeBtn()));
  game.Step(2);
  EXPECT_EQ(Upgrade(BoatUpgradeType::Count).Level(), 1);
  // Exactly the cost, which is why the balance must be 0 after the purchase. No change message is
  // sent by hand here; one frame is enough for the row to turn green.
  Wallet().SetDiamond(Upgrade(BoatUpgradeType::Count).GetCost());
  game.Step();
  EXPECT_EQ(rowPaint(), ToolMgr::Instance().HexToColor("#6FC26BFF"));
  // The hint dot lights under the window, for when the panel's button comes back.
  EXPECT_TRUE(At("BoatUpUI/Tip")->gameObject()->activeSelf());
  game.played().Clear();
  ASSERT_TRUE(game.Tap(count.GetUpgradeBtn()));
  game.Step(2);
  EXPECT_EQ(Upgrade(BoatUpgradeType::Count).Level(), 2);
  EXPECT_DOUBLE_EQ(Wallet().Diamond(), 0);
  EXPECT_EQ(game.played().SoundsOf("UpgradeBtn").size(), 1u);
  EXPECT_EQ(RowText(count, "Level/txtLevel"), "2");
  EXPECT_EQ(RowText(count, "txtDesc"), "Boats: 2(+1)");
  // The scene follows the level: at level 2 the pier has two docks under PortRoot.
  EXPECT_EQ(WorldViewMgr::Instance().View()->Port().ItemGO()->transform()->Find("PortRoot")->childCount(), 2);
  // activeSelf is read because the closed-off panel hides the dot in any case. With no diamonds
  // left the dot itself must be off.
  EXPECT_FALSE(At("BoatUpUI/Tip")->gameObject()->activeSelf());

  game.played().Clear();
  ASSERT_TRUE(game.Tap(window->btnClose->transform()));
  game.RunSeconds(0.5);
  // Closing leaves the window object in place and inactive, so the pointer can still be read.
  EXPECT_FALSE(window->gameObject()->activeInHierarchy());
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
  EXPECT_TRUE(Shown("BoatUpUI"));
}

TEST_F(PortPanelTest, InALockWorldTheWindowIsTheTowersAndCountsItsFloors) {
  BootWithPort(2);
  // Confirms that world 2 is a lock world; otherwise the helpers would look at a pier and the
  // checks would say nothing about the tower.
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  EXPECT_EQ(WorldViewMgr::Instance().GetPortBtnUpgrade(), At(kUpgrade));
  ASSERT_TRUE(Tap(kUpgrade));
  game.RunSeconds(0.5);
  PortWindow* window = PortWindow::Instance();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->txtTitle->text, "Tower upgrade");
  const PortItemView& count = *window->Rows().At(0);
  // The same upgrade row as on the pier, but its wording and icon depend on the kind of world.
  EXPECT_EQ(RowText(count, "txtDesc"), "Floors: 1(+1)");
  EXPECT_EQ(count.itemGO()->transform()->Find("icon")->GetComponent<engine::Image>()->sprite,
            "boat_count_Ladder");
}

// The pier and the tower send their flights only for a collect button strictly inside the screen;
// the generators also for one on its edge.
TEST_F(PortPanelTest, OnTheScreenEdgeOnlyTheGeneratorsCoinsFly) {
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  camera->orthographic = true;
  // Half the height of the view: with the camera at the origin and unrotated, the screen spans y
  // from -5 to 5, so the cases at 5 and -5 lie exactly on its edge.
  camera->orthographicSize = 5;
  camera->transform()->SetPosition(engine::Vector3::zero());
  camera->transform()->SetEulerAngles(engine::Vector3::zero());
  // A bare object will do, since its position is what decides whether the flight is sent.
  Transform* button = engine::GameObject::Create("Button")->transform();
  // included and excluded tell whether a flight is expected when the edge counts as inside and
  // when it does not.
  struct Case {
    float y;
    bool included;
    bool excluded;
  };
  for (const Case& c :
       {Case{0, true, true}, Case{5, true, false}, Case{-5, true, false}, Case{5.5f, false, false}}) {
    SCOPED_TRACE(c.y);
    // Ten units in front of the camera, so that y alone decides the outcome.
    button->SetPosition({0, c.y, 10});
    for (const ScreenEdge edge : {ScreenEdge::Included, ScreenEdge::Excluded}) {
      // Cleared on each pass so the count is 0 or 1. At y = 5, Included sends one flight and
      // Excluded none; at 5.5 neither sends any.
      game.ClearMessages();
      SendFlyCoin(button, CurrencyType::Gold, 10, edge);
      EXPECT_EQ(game.CountOf(SendType::ShowFlyCoin),
                (edge == ScreenEdge::Included ? c.included : c.excluded) ? 1 : 0);
    }
  }
}

}  // namespace
}  // namespace rw
