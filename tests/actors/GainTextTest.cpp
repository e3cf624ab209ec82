// The floating gain text taken from the pool in the booted game: its text rule and its redraws.
#include <gtest/gtest.h>

#include <string>

#include "actors/items/GainProxy.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"
#include "harness/GameHarness.h"
#include "meta/ADMgr.h"

namespace rw {
namespace {

using test::GameHarness;

// Checks the text built from a gain, its multiplier and the double boost, then when it is rebuilt.
// Each test boots a game, takes the pooled text object and reads the label after a set call. The
// table covers the wording. The redraw test covers calls that repeat the previous input.
GainProxy* GainText() {
  engine::GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false);
  return text ? text->GetComponent<GainProxy>() : nullptr;
}

struct Case {
  const char* what;
  double money;
  double prestige;
  bool doubleRuns;
  bool showDouble;
  const char* text;
};

// The first line is the money divided by the multiplier, so 1500 at 2 gives 750 and 3e6 at 1500
// gives 2000, shown as +2K. The red mark keeps its trailing space even when no X2 follows.
const Case kCases[] = {
    {"a plain gain has one line", 1500, 1, false, true, "+1.5K"},
    {"a multiplier shows the base gain and the red mark", 1500, 2, false, true,
     "+750\n<color=#FF4B4BFF>X2</color> "},
    {"the double boost adds X2", 1500, 2, true, true, "+750\n<color=#FF4B4BFF>X2</color> X2"},
    {"the double boost alone takes a line of its own", 1500, 1, true, true, "+1.5K\nX2"},
    {"the form without the double mark never shows it", 1500, 1, true, false, "+1.5K"},
    {"a multiplier takes its short form", 3e6, 1500, false, false, "+2K\n<color=#FF4B4BFF>X1.5K</color> "},
};

class GainTextTest : public ::testing::TestWithParam<Case> {
 protected:
  GameHarness game;
};

TEST_P(GainTextTest, ShowsTheGainByItsRule) {
  const Case& c = GetParam();
  GainProxy* gain = GainText();
  ASSERT_NE(gain, nullptr);
  ASSERT_NE(gain->txtGain, nullptr);
  ADMgr::Instance().doubleInUse = c.doubleRuns;
  if (c.showDouble) {
    gain->SetText(c.money, c.prestige, 1);
  } else {
    gain->SetTextNoDouble(c.money, c.prestige, 1);
  }
  EXPECT_EQ(gain->txtGain->text, c.text) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Texts, GainTextTest, ::testing::ValuesIn(kCases));

TEST(GainTextRedrawTest, TheSameInputsKeepTheTextButTakeTheNewScale) {
  GameHarness game;
  GainProxy* gain = GainText();
  ASSERT_NE(gain, nullptr);
  gain->SetText(1500, 1, 1);
  // A marker that no rule produces: it survives the next call only if the text is not rebuilt.
  gain->txtGain->text = "drawn before";
  gain->SetText(1500, 1, 0.5f);
  EXPECT_EQ(gain->txtGain->text, "drawn before");
  EXPECT_EQ(gain->transform()->localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
  // The boost starting is a change of its own.
  ADMgr::Instance().doubleInUse = true;
  gain->SetText(1500, 1, 0.5f);
  EXPECT_EQ(gain->txtGain->text, "+1.5K\nX2");
}

}  // namespace
}  // namespace rw
