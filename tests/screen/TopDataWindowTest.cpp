/*
 * Boots the game through the harness and reads the bar of currency counters as text, checking that
 * wallet changes, messages and restarts reach what the player sees. The tests drive the wallet
 * singleton or send messages, then compare the labels at once, with no frame stepped between a
 * wallet call and its check. The fixture's helpers fetch the bar and the wallet from their
 * singletons on each call, so no pointer is held across a restart.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "harness/GameHarness.h"
#include "meta/ADHelper.h"
#include "ui/MainWindow.h"
#include "ui/TopDataWindow.h"
#include "world/DamItemView.h"
#include "world/WorldView.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::GameHarness;

class TopDataWindowTest : public ::testing::Test {
 protected:
  static TopDataWindow& Bar() { return *TopDataWindow::Instance(); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static const std::string& Gold() { return Bar().txtGold->text; }
  static const std::string& Diamonds() { return Bar().txtDiamond->text; }
  static const std::string& Tickets() { return Bar().txtTicket->text; }
  // The three counters: gold, diamonds, tickets.
  static std::vector<std::string> Counters() { return {Gold(), Diamonds(), Tickets()}; }
  // Sets absolute amounts rather than adding to what the wallet holds, so a case does not depend
  // on the one before it.
  static void Fill(double gold, double diamonds, double tickets) {
    Wallet().SetGold(gold);
    Wallet().SetDiamond(diamonds);
    Wallet().SetSkipADTicket(tickets);
  }
  static bool CloseShown() { return Bar().btnClose->gameObject()->activeSelf(); }

  GameHarness game_;
};

TEST_F(TopDataWindowTest, OpensAtBootWithTheWalletInShortTextAndFollowsItAsGoldIsEarnedAndSpent) {
  ASSERT_TRUE(Bar().hasOpen);
  EXPECT_EQ(Gold(), "200");
  EXPECT_EQ(Diamonds(), "0");
  EXPECT_EQ(Tickets(), "0");
  EXPECT_TRUE(Bar().ticketGO->activeSelf());
  EXPECT_FALSE(CloseShown());

  // Buying the first floor on its panel spends the gold; what it then produces over frames shows
  // once it is collected.
  game_.Step(2);
  engine::Transform* buy =
      WorldViewMgr::Instance().View()->GetDamItemView(0)->Panel().itemGO()->transform()->Find(
          "DamUnlockUI/btnUpgrade");
  // Stops the test here if the panel's path has changed, before the tap is given a null target.
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(game_.TapObject(buy));
  game_.Step(2);
  // The purchase takes the whole starting 200, so gold that shows up later can come from
  // production alone.
  EXPECT_EQ(Gold(), "0");
  game_.RunSeconds(10);
  EXPECT_EQ(Gold(), "0");
  Send::SendMsg(SendType::CollectOffsetGold);
  ASSERT_GT(Wallet().Gold(), 0);
  // The cast drops the fraction, and the plain number matches the label only below 1000: from
  // there on the label is shortened, as 1234 becomes "1.23K".
  EXPECT_EQ(Gold(), std::to_string(static_cast<int>(Wallet().Gold())));

  struct Case {
    double gold, diamonds, tickets;
    std::vector<std::string> shown;
  };
  // Below 1000 the number shows whole. Above it, up to two decimals are kept and trailing zeros
  // dropped: 1234 gives "1.23K", 2.5e6 gives "2.5M" and 1000 gives "1K".
  for (const Case& c : {Case{1234, 999, 3, {"1.23K", "999", "3"}},
                        Case{2.5e6, 1000, 12, {"2.5M", "1K", "12"}}, Case{7, 0, 0, {"7", "0", "0"}}}) {
    Fill(c.gold, c.diamonds, c.tickets);
    EXPECT_EQ(Counters(), c.shown);
  }
  Wallet().SetGold(1500);
  Wallet().MinusCoin(300);
  EXPECT_EQ(Gold(), "1.2K");
  // The last case left the diamonds at 0, so adding 20 shows exactly "20".
  Wallet().AddDiamond(20);
  EXPECT_EQ(Diamonds(), "20");
}

TEST_F(TopDataWindowTest, ARestartShowsTheSavedWalletAndTheBarStillFollowsIt) {
  Fill(45678, 42, 5);
  game_.Restart();
  ASSERT_TRUE(Bar().hasOpen);
  // The short text rounds rather than cuts: 45678 is 45.678 thousand and shows as "45.68K".
  EXPECT_EQ(Counters(), (std::vector<std::string>{"45.68K", "42", "5"}));
  Wallet().AddCoin(1000000);
  // The sum is built on the restored amount: 45678 + 1000000 = 1045678, which rounds to "1.05M".
  EXPECT_EQ(Gold(), "1.05M");
  Wallet().SetSkipADTicket(4);
  EXPECT_EQ(Tickets(), "4");
}

TEST_F(TopDataWindowTest, TheTicketGroupShowsOnlyWhileRewardedActionsCostAnAd) {
  Wallet().SetSkipADTicket(2);
  // The type is set before the message goes out, so whoever handles the message finds the new
  // type.
  ADHelper::Instance().SetRemoveADType(RemoveADType::NoAds);
  Send::SendMsg(SendType::RemoveAd);
  EXPECT_FALSE(Bar().ticketGO->activeSelf());
  game_.Restart();
  // No message is sent after the restart, so the bar has to hide the group from the saved type as
  // it opens.
  EXPECT_FALSE(Bar().ticketGO->activeSelf());

  // A no-ads period that only drops forced ads leaves the tickets in use.
  ADHelper::Instance().SetRemoveADType(RemoveADType::NoForceAds7);
  Wallet().SetSkipADTicket(6);
  Send::SendMsg(SendType::ResetLimitRemove);
  EXPECT_TRUE(Bar().ticketGO->activeSelf());
  EXPECT_EQ(Tickets(), "6");
  ADHelper::Instance().SetRemoveADType(RemoveADType::Plus);
  Send::SendMsg(SendType::ResetLimitRemove);
  // The same message works in both directions: it brought the group back for NoForceAds7 and hides
  // it again for Plus.
  EXPECT_FALSE(Bar().ticketGO->activeSelf());
}

TEST_F(TopDataWindowTest, TheBorrowedCloseButtonClosesTheWindowThatAskedForIt) {
  // Without a name the button shows but a press does nothing.
  Send::SendMsg(SendType::ShowTopClose, {std::any()});
  ASSERT_TRUE(CloseShown());
  ASSERT_TRUE(game_.Tap("TopDataWindow/Root/BG/btnClose"));
  EXPECT_TRUE(CloseShown());
  EXPECT_TRUE(game_.played().SoundsOf("Lnterface click").empty());
  EXPECT_TRUE(MainWindow::Instance()->hasOpen);

  Send::SendMsg(SendType::ShowTopClose, {std::string("MainWindow")});
  ASSERT_TRUE(game_.Tap("TopDataWindow/Root/BG/btnClose"));
  EXPECT_FALSE(CloseShown());
  EXPECT_FALSE(MainWindow::Instance()->hasOpen);
  // The sounds are not cleared between the two taps, so a count of one also confirms that the
  // nameless press stayed silent.
  EXPECT_EQ(game_.played().SoundsOf("Lnterface click").size(), 1u);
  // The name stays stored after the press; it is the hidden button that ends the borrowing.
  EXPECT_EQ(Bar().closeWindowName, "MainWindow");
  // Hidden again, it takes no tap.
  EXPECT_FALSE(game_.Tap("TopDataWindow/Root/BG/btnClose"));
}

}  // namespace
}  // namespace rw
