// The lock world's boat windows in the running game, tapped as a player does: the top bar's
// catalogue button, the catalogue's cards by kind and state, purchases with diamonds and by ad, the
// window that presents a bought kind, and the window that presents the tow boats' new look.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdMediationService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/PullItemInfo.h"
#include "facilities/lock/PullMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "ui/IllustratedWindow.h"
#include "ui/MainWindow.h"
#include "ui/NewBoatWindow.h"
#include "ui/QVMsgTipWindow.h"
#include "ui/UPBoatWindow.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Wallet;

constexpr int kLock = 2;
constexpr const char* kCatalogue = "MainWindow/Root/Top/RightPanel/btnLadderBoat";

bool IsOpen(const char* window) {
  const auto& open = WindowMgr::Instance().openList;
  return std::find(open.begin(), open.end(), window) != open.end();
}
bool Shown(const engine::Component* part) {
  return part != nullptr && part->gameObject()->activeInHierarchy();
}
bool Shown(const engine::GameObject* part) { return part != nullptr && part->activeInHierarchy(); }

LadderBoatInfo& Kind(int index) { return *LadderBoatMgr::Instance().GetCurList().at(index - 1); }

class LockBoatWindowsTest : public ::testing::Test {
 protected:
  // No ad ever fills: only a skip-ad ticket grants the reward.
  LockBoatWindowsTest() {
    engine::AdMediationService::SetBehaviourOverride(
        engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::None));
    test::SaveOpenFloors(1, 1, 1);
    test::SaveOpenFloors(kLock, 2, 1);
    test::RestartIn(game, kLock);
  }
  ~LockBoatWindowsTest() override { engine::AdMediationService::SetBehaviourOverride(std::nullopt); }

  static IllustratedWindow& Catalogue() { return *IllustratedWindow::Instance(); }
  static LadderBoatItemView& Card(int kind) { return *Catalogue().viewList.at(kind - 1); }
  static void SetDiamonds(double diamonds) {
    Wallet().SetDiamond(diamonds);
    Send::SendMsg(SendType::DiamondChange);
  }
  void OpenCatalogue() {
    ASSERT_TRUE(game.Tap(kCatalogue));
    game.RunSeconds(0.5);
    ASSERT_TRUE(IsOpen("IllustratedWindow"));
  }
  static void ExpectPaint(const engine::Button* button, const char* image, const char* shadow) {
    const ToolMgr& tools = ToolMgr::Instance();
    EXPECT_EQ(button->GetComponent<engine::Image>()->color, tools.HexToColor(image));
    EXPECT_EQ(button->GetComponent<engine::Shadow>()->effectColor, tools.HexToColor(shadow));
  }
  // The model of the bought kind alone shows in the new-boat window, whose OK closes it.
  void ExpectPresented(int kind) {
    game.RunSeconds(0.5);
    ASSERT_TRUE(IsOpen("NewBoatWindow"));
    const engine::Transform* models = NewBoatWindow::Instance()->modelRoot;
    for (int i = 0; i < models->childCount(); ++i)
      EXPECT_EQ(models->GetChild(i)->gameObject()->activeSelf(), i == kind - 1) << "model " << i;
    ASSERT_TRUE(game.Tap(NewBoatWindow::Instance()->btnClose->transform()));
    game.RunSeconds(0.5);
    EXPECT_FALSE(IsOpen("NewBoatWindow"));
  }

  test::GameHarness game;
};

TEST_F(LockBoatWindowsTest, TheTopBarButtonShowsInLockWorldsAndOpensTheCatalogueOfEveryKind) {
  const TopPanelProxy& bar = *MainWindow::Instance()->topPanelProxy;
  ASSERT_TRUE(Shown(bar.btnLadderBoat));
  // The badge shows while a kind on offer is affordable: the free kind 2 always is, paid kind 3
  // with its diamonds.
  SetDiamonds(0);
  Send::SendMsg(SendType::RefreshLadderBoatTip);
  EXPECT_TRUE(Shown(bar.ladderBoatTipGO));
  Kind(2).SetState(UnlockState::Unlock);
  Send::SendMsg(SendType::RefreshLadderBoatTip);
  EXPECT_FALSE(Shown(bar.ladderBoatTipGO));
  SetDiamonds(Kind(3).refLadderBoat->Price);
  Send::SendMsg(SendType::RefreshLadderBoatTip);
  EXPECT_TRUE(Shown(bar.ladderBoatTipGO));

  OpenCatalogue();
  const auto kinds = LadderBoatMgr::Instance().GetCurList();
  ASSERT_EQ(Catalogue().viewList.size(), kinds.size());
  EXPECT_FALSE(Catalogue().itemTemplate->gameObject()->activeSelf());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(Card(static_cast<int>(i) + 1).info, kinds[i]);
    EXPECT_EQ(Card(static_cast<int>(i) + 1).imgIcon->sprite, kinds[i]->refLadderBoat->Icon);
  }
  EXPECT_EQ(Card(5).txtAdd->text, "+70%");

  // The cards are kept across openings and bound again.
  const engine::GameObject* first = Card(1).itemGO.get();
  ASSERT_TRUE(game.Tap(Catalogue().btnClose->transform()));
  game.RunSeconds(0.5);
  EXPECT_FALSE(IsOpen("IllustratedWindow"));
  OpenCatalogue();
  EXPECT_EQ(Catalogue().viewList.size(), kinds.size());
  EXPECT_EQ(Card(1).itemGO.get(), first);

  // Outside lock worlds the button goes.
  ASSERT_TRUE(game.Tap(Catalogue().btnClose->transform()));
  game.RunSeconds(0.5);
  ASSERT_TRUE(game.Tap("MainWindow/Root/Bottom/btnPre"));
  game.RunSeconds(3);
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), 1);
  EXPECT_FALSE(Shown(bar.btnLadderBoat));
}

TEST_F(LockBoatWindowsTest, EachCardShowsWhatItsKindsStateAllows) {
  SetDiamonds(0);
  OpenCatalogue();
  struct Case {
    int kind;
    bool name, question, mask, price, diamond, ad;
  };
  // Two lanes open: kind 1 owned, kinds 2 (free) and 3 (paid) on offer, the others shut.
  for (const Case& c :
       {Case{1, true, false, false, false, false, false}, Case{2, false, false, true, true, false, false},
        Case{3, false, false, true, true, true, true}, Case{4, false, true, true, false, true, false},
        Case{6, false, true, true, false, true, false}}) {
    SCOPED_TRACE(c.kind);
    const LadderBoatItemView& card = Card(c.kind);
    EXPECT_EQ(Shown(card.txtName), c.name);
    EXPECT_EQ(Shown(card.txtQuestion), c.question);
    EXPECT_EQ(Shown(card.imgMask), c.mask);
    EXPECT_EQ(Shown(card.lockGO.get()), c.mask);
    EXPECT_EQ(Shown(card.btnUnlock), c.price);
    EXPECT_EQ(card.imgDiamond->activeSelf(), c.diamond);
    EXPECT_EQ(card.adBG->activeSelf(), c.diamond);
    EXPECT_EQ(card.addGO->activeSelf(), c.diamond);
    EXPECT_EQ(Shown(card.btnAD), c.ad);
  }
  EXPECT_EQ(Card(2).txtCost->text, "Unlock");
  EXPECT_EQ(Card(3).txtCost->text, ToolMgr::Instance().ACNum(Kind(3).refLadderBoat->Price, false, 3));
  ExpectPaint(Card(3).btnUnlock, "#B7B7B7FF", "#6F6F6FFF");

  // Enough diamonds: the ad goes and the price turns green.
  SetDiamonds(Kind(3).refLadderBoat->Price);
  EXPECT_FALSE(Shown(Card(3).btnAD));
  ExpectPaint(Card(3).btnUnlock, "#6FC26BFF", "#4C8449FF");

  // A silhouette tells which lane brings the kind, whatever its state.
  for (int kind : {4, 3}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(game.Tap(Card(kind).btnMask->transform()));
    game.RunSeconds(0.2);
    EXPECT_TRUE(IsOpen("QVMsgTipWindow"));
    EXPECT_EQ(
        QVMsgTipWindow::Instance()->txtTitle->text,
        "Unlock this ship after unlocking Channel " + std::to_string(Kind(kind).refLadderBoat->UnlockLine));
    EXPECT_NE(Kind(kind).State(), UnlockState::Unlock);
  }
}

TEST_F(LockBoatWindowsTest, KindsAreBoughtFreeWithDiamondsOrByAdAndPresented) {
  SetDiamonds(0);
  OpenCatalogue();
  // A free kind is owned at a tap.
  ASSERT_TRUE(game.Tap(Card(2).btnUnlock->transform()));
  EXPECT_EQ(Kind(2).State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Diamond(), 0);
  ExpectPresented(2);
  EXPECT_TRUE(Shown(Card(2).txtName));
  EXPECT_FALSE(Shown(Card(2).btnUnlock));

  // Short of diamonds the grey price buys nothing, and the ad needs one ready.
  ASSERT_TRUE(game.Tap(Card(3).btnUnlock->transform()));
  EXPECT_EQ(Kind(3).State(), UnlockState::WaitUnlock);
  game.log().Clear();
  ASSERT_TRUE(game.Tap(Card(3).btnAD->transform()));
  EXPECT_TRUE(game.log().Contains("No Ad Ready!"));
  EXPECT_EQ(Kind(3).State(), UnlockState::WaitUnlock);
  game.RunSeconds(3);

  // A granted ad owns the kind without a diamond.
  Wallet().SetSkipADTicket(1);
  ASSERT_TRUE(game.Tap(Card(3).btnAD->transform()));
  EXPECT_EQ(Kind(3).State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Diamond(), 0);
  ExpectPresented(3);

  // With diamonds, once its lane opens.
  ASSERT_TRUE(game.Tap(Catalogue().btnClose->transform()));
  test::CurFloor(2).Unlock();
  game.RunSeconds(6);
  ASSERT_EQ(Kind(4).State(), UnlockState::WaitUnlock);
  const double price = Kind(4).refLadderBoat->Price;
  SetDiamonds(price + 5);
  OpenCatalogue();
  ASSERT_TRUE(Shown(Card(4).btnUnlock));
  ASSERT_TRUE(game.Tap(Card(4).btnUnlock->transform()));
  EXPECT_EQ(Kind(4).State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Diamond(), 5);
  ExpectPresented(4);
}

TEST_F(LockBoatWindowsTest, ARankUpOfTheTowBoatsPresentsTheOldLookBesideTheNew) {
  PullItemInfo& speed = *PullMgr::Instance().GetItemInfo(kLock, PullType::Speed);
  ASSERT_EQ(PullMgr::Instance().GetModelRank(), 0);
  while (PullMgr::Instance().GetModelRank() == 0) ASSERT_TRUE(speed.TryUpgrade(true));
  game.RunSeconds(0.5);
  ASSERT_TRUE(IsOpen("UPBoatWindow"));
  const UPBoatWindow& window = *UPBoatWindow::Instance();
  EXPECT_EQ(window.imgBefore->sprite, "Tugboat1");
  EXPECT_EQ(window.imgAfter->sprite, "Tugboat2");
  game.played().Clear();
  ASSERT_TRUE(game.Tap(window.btnOK->transform()));
  game.RunSeconds(0.5);
  EXPECT_FALSE(IsOpen("UPBoatWindow"));
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);

  // The next rank shows the pair after.
  while (PullMgr::Instance().GetModelRank() == 1) ASSERT_TRUE(speed.TryUpgrade(true));
  game.RunSeconds(0.5);
  ASSERT_TRUE(IsOpen("UPBoatWindow"));
  EXPECT_EQ(window.imgBefore->sprite, "Tugboat2");
  EXPECT_EQ(window.imgAfter->sprite, "Tugboat3");
}

}  // namespace
}  // namespace rw
