/*
 * Checks the dimming masks and the tap area that closes a window. Masks are pooled by the window
 * manager: opening a window that asks for one takes a free mask or makes a new one, and closing
 * the window returns it. The tap area belongs to the window itself and closes it through the
 * window's own CloseWindow.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindow.h"
#include "framework/MaskItemView.h"

namespace rw::test {
namespace {

class WindowMaskTest : public ScreenFixture {};

// The mask lies directly behind its window, on the window's canvas.
void ExpectBehind(const MaskItemView& mask, const BaseWindow& window) {
  engine::Transform* item = mask.ItemGO->transform();
  EXPECT_EQ(mask.State, UIMaskState::Use);
  EXPECT_TRUE(mask.ItemGO->activeSelf());
  EXPECT_EQ(mask.ItemGO->name(), "Mask");
  EXPECT_EQ(item->parent(), window.transform()->parent());
  // Siblings are drawn in index order, so the mask must come exactly one place before its window
  // to cover what is behind it and not the window.
  EXPECT_EQ(item->GetSiblingIndex() + 1, window.transform()->GetSiblingIndex());
}

TEST_F(WindowMaskTest, EveryMaskWindowHasItsOwnMaskDirectlyBehindIt) {
  WriteWindow("ProbeWindow", R"(, "mask": true)");
  WriteWindow("ProbeWindowB", R"(, "mask": true)");
  WriteWindow("ProbeWindowC", R"(, "mask": true)");
  WriteWindow("ProbeWindowD");
  Windows().OpenWindow<ProbeWindow>();
  // A window without a mask opens between the two that have one, so their masks cannot end up in
  // the right place merely by being neighbours.
  Windows().OpenWindow<ProbeWindowD>();
  Windows().OpenWindow<ProbeWindowB>();
  ASSERT_NE(ProbeWindow::Instance()->mask, nullptr);
  ASSERT_NE(ProbeWindowB::Instance()->mask, nullptr);
  EXPECT_EQ(ProbeWindowD::Instance()->mask, nullptr);
  EXPECT_NE(ProbeWindow::Instance()->mask, ProbeWindowB::Instance()->mask);
  ExpectBehind(*ProbeWindow::Instance()->mask, *ProbeWindow::Instance());
  ExpectBehind(*ProbeWindowB::Instance()->mask, *ProbeWindowB::Instance());

  // A closed window frees its mask, and the next mask window takes it from where it lay.
  MaskItemView* freed = ProbeWindow::Instance()->mask;
  Windows().CloseWindow<ProbeWindow>();
  EXPECT_EQ(freed->State, UIMaskState::None);
  EXPECT_FALSE(freed->ItemGO->activeSelf());
  // The window must let go of the mask when it closes, because another window may take it next.
  EXPECT_EQ(ProbeWindow::Instance()->mask, nullptr);
  Windows().OpenWindow<ProbeWindowC>();
  EXPECT_EQ(ProbeWindowC::Instance()->mask, freed);
  // The freed mask lay behind the first window, so reuse has to move it to just behind the new
  // one.
  ExpectBehind(*freed, *ProbeWindowC::Instance());
  // Three windows have asked for a mask, but one was reused, so the pool holds two.
  EXPECT_EQ(Windows().maskItemViewList.size(), 2u);
}

TEST_F(WindowMaskTest, TappingTheEmptyAreaClosesTheWindowThroughItsOwnCloseWindow) {
  WriteWindow("ProbeWindow", R"(, "closeOnEmpty": true)");
  ProbeWindow* window = ProbeWindow::Instance();
  engine::Transform* area = window->transform()->Find("EmptyClose");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->GetSiblingIndex(), 0) << "behind all of the window's content";
  // A second listener would run the close twice for one tap.
  EXPECT_EQ(area->GetComponent<engine::Button>()->onClick.listenerCount(), 1);
  Windows().OpenWindow<ProbeWindow>();

  // A tap on the content leaves the window open; one beside it closes it.
  TapAt(window->transform()->Find("Content")->GetComponent<engine::RectTransform>()->screenRect()->center());
  EXPECT_TRUE(window->hasOpen);
  TapAt({20, 20});
  EXPECT_FALSE(window->hasOpen);
  EXPECT_EQ(ProbeSteps().back(), "ProbeWindow.OnClose");
  // Going through CloseWindow matters because a window may override it, for instance to refuse.
  EXPECT_NE(std::find(ProbeSteps().begin(), ProbeSteps().end(), "ProbeWindow.CloseWindow"),
            ProbeSteps().end());
}

}  // namespace
}  // namespace rw::test
