// The CEO window in the running game, driven by taps: the free first hire and the priced ones, the
// entries' upgrade, ad and piece buttons, the owned special CEOs shown first, and the hire block
// gone once every Normal CEO is hired.
#include <gtest/gtest.h>

#include <string>

#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "meta/CEOMgr.h"
#include "ui/CEOWindow.h"

namespace rw {
namespace {

// Each test boots its own game, opens the window and checks the model (CEO levels, wallet) against
// what the entries show. Changes come from taps, from direct calls on the CEO infos or from sent
// messages, and the window has to follow all three without being reopened. Entries are looked up
// by CEO index, because unlocking a CEO reorders the list.
constexpr const char* kHire = "CEOWindow/Root/BG/hire/btnHire";

class CEOWindowTest : public ::testing::Test {
 protected:
  // A failed assertion here makes the framework skip the test body, so the tests use `window`
  // without checking it again.
  void SetUp() override {
    game.Boot();
    game.RunSeconds(1);
    WindowMgr::Instance().OpenWindow<CEOWindow>();
    game.RunSeconds(0.5);
    window = CEOWindow::Instance();
    ASSERT_NE(window, nullptr);
  }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static CEOInfo& Ceo(int index) { return *CEOMgr::Instance().GetInfo(index); }
  // The entry that shows CEO `index`.
  CEOView& View(int index) const {
    // Searched afresh on each call, since a position in the list is not stable. The reference is
    // to the entry itself, not to its slot in the list.
    for (const auto& view : window->viewList) {
      if (view->ceoInfo->refCEO->Index == index) return *view;
    }
    throw std::runtime_error("no entry");
  }
  // Also false when a parent is hidden, unlike the `activeSelf` checks, which read the object's
  // own flag.
  static bool Shown(const engine::Component* control) { return control->gameObject()->activeInHierarchy(); }
  // The result tells only whether the tap landed. Whether it bought anything must be read from the
  // model.
  bool TapControl(const engine::Component* control) {
    const bool tapped = game.Tap(control->transform());
    game.Step(2);
    return tapped;
  }
  std::string HireText() const { return window->txtHire->text; }

  test::GameHarness game;
  CEOWindow* window = nullptr;
};

TEST_F(CEOWindowTest, TheFirstHireIsFreeTheNextIsPricedAndAShortWalletHiresNobody) {
  EXPECT_EQ(window->viewList.size(), CEOMgr::Instance().infoList.size());
  EXPECT_EQ(HireText(), "Free");
  EXPECT_TRUE(Shown(View(1).unactive->transform()));
  ASSERT_TRUE(game.Tap(kHire));
  EXPECT_EQ(Ceo(1).Lv(), 1);
  // The wallet is empty before and after, so the hire cannot have cost anything.
  EXPECT_EQ(Wallet().Diamond(), 0);
  EXPECT_EQ(HireText(), "20");
  EXPECT_FALSE(View(1).unactive->activeSelf());
  EXPECT_EQ(View(1).txtLevel->text, "LV 1");
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);

  // Short of 20 diamonds the tap does nothing, not even the click.
  ASSERT_TRUE(game.Tap(kHire));
  EXPECT_EQ(CEOMgr::Instance().HireCount(), 1);
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);

  // With every Normal CEO hired the hire block goes.
  for (const auto& info : CEOMgr::Instance().infoList) {
    // Works with an empty wallet, so `Upgrade(true)` must raise the level without payment. CEO 1
    // is already hired and is skipped.
    if (info->refCEO->CEOType == CEOType::Normal && info->Lv() == 0) info->Upgrade(true);
  }
  EXPECT_FALSE(window->hireGO->activeSelf());
}

TEST_F(CEOWindowTest, AnEntryOffersItsPaidUpgradeWhileAffordableTheAdOtherwiseAndNothingAtTheTop) {
  CEOView& view = View(2);  // cost 10, "Upgrade price of dams 1-3" -3% a level
  // Three levels at 3% each give the -9% expected below. The 14 diamonds match the price at level
  // 3 exactly, so the purchase leaves 0.
  for (int i = 0; i < 3; ++i) Ceo(2).Upgrade(true);
  Wallet().SetDiamond(14);
  game.Step();
  EXPECT_TRUE(Shown(view.btnCollect));
  EXPECT_EQ(view.txtCollect->text, "14");
  EXPECT_EQ(view.txtSkill->text, "Upgrade price of dams 1-3 -9%");
  ASSERT_TRUE(TapControl(view.btnCollect));
  EXPECT_EQ(Ceo(2).Lv(), 4);
  EXPECT_EQ(Wallet().Diamond(), 0);
  EXPECT_FALSE(Shown(view.btnCollect));
  EXPECT_TRUE(Shown(view.btnCollemini));
  EXPECT_TRUE(Shown(view.btnAds));
  EXPECT_EQ(view.txtAds->text, "level+1");

  Ceo(2).Upgrade(true);
  EXPECT_TRUE(Ceo(2).IsMax());
  // With an empty wallet the paid button would be hidden anyway; 1000 diamonds show that the top
  // level is what hides it.
  Wallet().SetDiamond(1000);
  EXPECT_FALSE(Shown(view.btnCollect));
  EXPECT_FALSE(Shown(view.btnCollemini));
  EXPECT_FALSE(Shown(view.btnAds));
}

TEST_F(CEOWindowTest, OwnedRewardPieceAndPackageCeosComeFirstInThatOrder) {
  EXPECT_EQ(View(12).txtName->text, "? ? ?");
  EXPECT_TRUE(View(12).rewardLock->activeSelf());
  // Sent out of order on purpose: 14, 12, 11 must end up as 11, 12, 14, so the order cannot come
  // from the time of unlocking. CEO 13 stays locked, so CEO 1 follows.
  Send::SendMsg(SendType::UnlockPackageCEO);
  Send::SendMsg(SendType::UnlockRewardCEO, {12});
  Send::SendMsg(SendType::UnlockRewardCEO, {11});
  const auto& views = window->viewList;
  EXPECT_EQ(views[0]->ceoInfo->refCEO->Index, 11);
  EXPECT_EQ(views[1]->ceoInfo->refCEO->Index, 12);
  EXPECT_EQ(views[2]->ceoInfo->refCEO->Index, 14);
  EXPECT_EQ(views[3]->ceoInfo->refCEO->Index, 1);
  // Siblings are laid out by their index, so sorting `viewList` alone would not move the entries
  // on screen.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(views[i]->itemGO->transform()->GetSiblingIndex(), i);
  EXPECT_EQ(View(12).txtName->text, "Ivo Ironkeel");
  EXPECT_FALSE(View(12).rewardLock->activeSelf());
}

TEST_F(CEOWindowTest, SeventyFivePiecesUnlockThePieceCeoFromItsEntry) {
  CEOView& view = View(13);
  ASSERT_TRUE(Shown(view.btnUnlock));
  EXPECT_EQ(view.txtUnlock->text, "75");
  // 80 pieces less the price of 75 leave the 5 shown afterwards.
  Wallet().SetCeoPiece(80);
  ASSERT_TRUE(TapControl(view.btnUnlock));
  EXPECT_EQ(Ceo(13).Lv(), 1);
  EXPECT_EQ(window->txtPiece->text, "5");
  EXPECT_FALSE(Shown(view.btnUnlock));
}

}  // namespace
}  // namespace rw
