/*
 * Feeds the helpers of ToolMgr with tables of inputs and exact results: shortened amounts,
 * countdown text, colours, curves, rotations, random picks, interpolation, delayed calls and
 * screen or ray queries. Most helpers are plain functions of their arguments and are called
 * without further setup. Tests of amounts and units boot a GameHarness, as the suffixes come from
 * the game's table, and the delayed call needs its running clock. The interface and camera tests
 * build a small scene of their own and change it step by step, so their order of calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/UiTestScene.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "framework/ToolMgr.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using engine::Color;
using engine::Vector3;
using test::GameHarness;

ToolMgr& Tool() { return ToolMgr::Instance(); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The tolerance absorbs the float error of the curve, rotation and camera arithmetic.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// One call of ACNum and its text. An amount of 10 to the power of unitCount or more is divided by
// 1000 until it is below that limit, and the number of divisions picks the suffix. getFloat asks
// for one decimal on amounts that stay undivided.
struct AmountCase {
  double num;
  bool getFloat;
  int unitCount;
  const char* text;
};

// The shipped units table: K, M, B, T, aa, ... with row 101 "dt" the last one a double reaches.
TEST(ToolMgrTest, AmountsShortenInStepsOfAThousandRoundingTheirDecimalDigits) {
  GameHarness game;
  // With unitCount 3 the limit is 1000, with 6 it is a million: 1234567 is then divided once, to
  // 1234.567, and shown as 1234.6K. The largest double takes 102 divisions to reach 179.8. 1e308
  // with unitCount 1 is still 100 after 102, not below 10, so a 103rd leaves 0.1.
  const std::vector<AmountCase> cases{
      {0, false, 3, "0"},
      {999, false, 3, "999"},
      {999.4, false, 3, "999"},
      {999.5, false, 3, "1000"},  // ties go away from zero ...
      {998.5, false, 3, "999"},   // ... not to the even digit
      {0.5, false, 3, "1"},
      {999.6, false, 3, "1000"},  // below the limit: no suffix even when it rounds up to it
      {1000, false, 3, "1K"},
      {1005, false, 3, "1.01K"},  // 1.005 is 1.00499999... in binary: the decimal digits decide
      {1234, false, 3, "1.23K"},
      {1235, false, 3, "1.24K"},
      {1500, false, 3, "1.5K"},
      {100000, false, 3, "100K"},
      {105000, false, 3, "105K"},
      {105500, false, 3, "105.5K"},
      {100950, false, 3, "101K"},  // the decimal rounds into the whole part and is cut
      {120000, false, 3, "120K"},
      {123456, false, 3, "123.5K"},
      {999500, false, 3, "999.5K"},
      {999999, false, 3, "1000K"},  // the carry does not move to the next suffix
      {1234567, false, 3, "1.23M"},
      {1e9, false, 3, "1B"},
      {std::numeric_limits<double>::max(), false, 3, "179.8dt"},
      {-1500, false, 3, "-1500"},  // negative amounts stay whole and get no suffix
      {-999.5, false, 3, "-1000"},
      {-0.4, false, 3, "0"},
      {12.34, true, 3, "12.3"},
      {0.25, true, 3, "0.3"},
      {999.95, true, 3, "1000.0"},
      {1234567, false, 6, "1234.6K"},
      {1e308, false, 1, "0.1"},  // 103 divisions: past the last unit, no suffix
      {kNaN, false, 3, "NaN"},   // not finite: the text of the number, at once
      {kInf, false, 3, "Infinity"},
      {-kInf, false, 3, "-Infinity"},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(Tool().ACNum(c.num, c.getFloat, c.unitCount), c.text)
        << c.num << " getFloat " << c.getFloat << " unitCount " << c.unitCount;
  }
}

// Every decade from 1 to 1e30 with the shipped suffixes (K, M, B, T, aa, ab, ac, ad, ae, af for 1
// to 10 divisions): the first power of ten of the decade and an amount inside it. What is left
// after dividing shows two decimals below 10 and below 100, one from 100 up, none when that one is 0.
TEST(ToolMgrTest, EveryDecadeUpTo1e30ShowsItsDigitsAndSuffix) {
  GameHarness game;
  // The same digits go through a growing number of divisions: 1.23456789e4 is divided once to
  // 12.3456789 and becomes 12.35K, 1.23456789e19 six times and becomes 12.35ab. Below 1000 nothing
  // is divided and the amount is rounded to a whole number, so 40.5 gives 41.
  const std::vector<std::pair<double, const char*>> cases{
      {1, "1"},
      {1.23456789, "1"},
      {10, "10"},
      {12.3456789, "12"},
      {100, "100"},
      {123.456789, "123"},
      {1e3, "1K"},
      {1.23456789e3, "1.23K"},
      {1e4, "10K"},
      {1.23456789e4, "12.35K"},
      {1e5, "100K"},
      {1.23456789e5, "123.5K"},
      {1e6, "1M"},
      {1.23456789e6, "1.23M"},
      {1e7, "10M"},
      {1.23456789e7, "12.35M"},
      {1e8, "100M"},
      {1.23456789e8, "123.5M"},
      {1e9, "1B"},
      {1.23456789e9, "1.23B"},
      {1e10, "10B"},
      {1.23456789e10, "12.35B"},
      {1e11, "100B"},
      {1.23456789e11, "123.5B"},
      {1e12, "1T"},
      {1.23456789e12, "1.23T"},
      {1e13, "10T"},
      {1.23456789e13, "12.35T"},
      {1e14, "100T"},
      {1.23456789e14, "123.5T"},
      {1e15, "1aa"},
      {1.23456789e15, "1.23aa"},
      {1e16, "10aa"},
      {1.23456789e16, "12.35aa"},
      {1e17, "100aa"},
      {1.23456789e17, "123.5aa"},
      {1e18, "1ab"},
      {1.23456789e18, "1.23ab"},
      {1e19, "10ab"},
      {1.23456789e19, "12.35ab"},
      {1e20, "100ab"},
      {1.23456789e20, "123.5ab"},
      {1e21, "1ac"},
      {1.23456789e21, "1.23ac"},
      {1e22, "10ac"},
      {1.23456789e22, "12.35ac"},
      {1e23, "100ac"},
      {1.23456789e23, "123.5ac"},
      {1e24, "1ad"},
      {1.23456789e24, "1.23ad"},
      {1e25, "10ad"},
      {1.23456789e25, "12.35ad"},
      {1e26, "100ad"},
      {1.23456789e26, "123.5ad"},
      {1e27, "1ae"},
      {1.23456789e27, "1.23ae"},
      {1e28, "10ae"},
      {1.23456789e28, "12.35ae"},
      {1e29, "100ae"},
      {1.23456789e29, "123.5ae"},
      {1e30, "1af"},
      {1.23456789e30, "1.23af"},
      // Decimals that end in 0 are dropped; a first decimal of 0 from 100 up drops both.
      {4.05e4, "40.5K"},
      {4.05e5, "405K"},
      {9.99e3, "9.99K"},
      {9.99e4, "99.9K"},
      {99990, "99.99K"},
      {10010, "10.01K"},
      {4.05, "4"},
      {40.5, "41"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(Tool().ACNum(amount, false, 3), text) << amount;
}

TEST(ToolMgrTest, UnitSuffixesComeFromTheTableAndEndBeforeItsLastRow) {
  GameHarness game;
  EXPECT_EQ(Tool().GetUnit(0), "");
  EXPECT_EQ(Tool().GetUnit(-1), "");
  EXPECT_EQ(Tool().GetUnit(1), "K");
  EXPECT_EQ(Tool().GetUnit(2), "M");
  // Step n reads row n - 1, counted from 0, so 102 gives row 101. The table has 103 rows, and step
  // 103, which would read the last of them, already gives no suffix.
  EXPECT_EQ(Tool().GetUnit(102), "dt");
  EXPECT_EQ(Tool().GetUnit(103), "");  // as many steps as rows: none
  EXPECT_EQ(Tool().GetUnit(500), "");
  // A step outside the table is an ordinary case with an empty result, not a logged error.
  EXPECT_FALSE(game.log().Contains("error RefUnits"));
}

// One call of GetTimeDesc and its text. containZero matters for exactly 0: it chooses between
// 00:00 and the blank --:--.
struct TimeCase {
  float seconds;
  bool containZero;
  const char* text;
};

TEST(ToolMgrTest, CountdownsShowMinutesAndSeconds) {
  // Seconds are cut, not rounded, so 59.9 stays 00:59, and minutes do not turn into hours, so 6000
  // gives 100:00. Negative zero equals 0 and is blank too. The largest int, 2147483647, is
  // 35791394 minutes and 7 seconds.
  const std::vector<TimeCase> cases{
      {0, false, "--:--"},
      {-0.0f, false, "--:--"},
      {0, true, "00:00"},
      {0.5f, false, "00:00"},  // only exactly 0 is blank
      {9.5f, true, "00:09"},
      {59.9f, true, "00:59"},
      {60, true, "01:00"},
      {599, true, "09:59"},
      {600, true, "10:00"},
      {601, false, "10:01"},
      {3600, true, "60:00"},
      {6000, true, "100:00"},
      // A countdown past its end or not a number shows 0; one beyond the int range its largest value.
      {-5, true, "00:00"},
      {-5, false, "00:00"},
      {std::numeric_limits<float>::quiet_NaN(), true, "00:00"},
      {-std::numeric_limits<float>::infinity(), true, "00:00"},
      {1e10f, true, "35791394:07"},
      {std::numeric_limits<float>::infinity(), true, "35791394:07"},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(Tool().GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds << " " << c.containZero;
  }
}

TEST(ToolMgrTest, ColoursParseFromHtmlTextAndFailuresAreLoggedAsClear) {
  engine::CapturingLogSink log;
  // In the short forms a digit stands for itself twice: the 8 of #F008 becomes alpha 0x88. Without
  // alpha digits the colour is opaque, and the case of digits and names does not matter.
  struct {
    const char* text;
    Color color;
  } const good[]{
      {"#AE23FFFF", {0xAE / 255.0f, 0x23 / 255.0f, 1, 1}},
      {"#ae23ff", {0xAE / 255.0f, 0x23 / 255.0f, 1, 1}},
      {"#61FFF4A8", {0x61 / 255.0f, 1, 0xF4 / 255.0f, 0xA8 / 255.0f}},
      {"#F00", {1, 0, 0, 1}},
      {"#F008", {1, 0, 0, 0x88 / 255.0f}},
      {"red", {1, 0, 0, 1}},
      {"Teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
  };
  for (const auto& c : good) EXPECT_EQ(Tool().HexToColor(c.text), c.color) << c.text;
  EXPECT_TRUE(log.Records().empty());

  // A missing #, five or ten digits, a letter that is not a hex digit and a name with extra
  // letters all fail. The result is the clear colour, so the log entry is what tells a failure
  // from a colour that is meant to be transparent.
  for (const char* bad : {"", "AE23FF", "#AE23F", "#GG0000", "#AE23FFFF00", "redish"}) {
    EXPECT_EQ(Tool().HexToColor(bad), Color::clear()) << bad;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("Hex ") + bad + " To Color Failed!")) << bad;
  }

  // The alpha of 80 is left out of the text, so a round trip through ColorToHex loses it.
  EXPECT_EQ(Tool().ColorToHex(Tool().HexToColor("#AE23FF80")), "AE23FF");
  // Components are held to 0..1 before conversion: 2 gives FF and -1 gives 00. 0.5 is 127.5 of 255
  // and rounds up to 128, which is 80.
  EXPECT_EQ(Tool().ColorToHex({2, -1, 0.5f, 0}), "FF0080");
}

TEST(ToolMgrTest, UpperFirstWordRaisesOnlyAWordCharacter) {
  EXPECT_EQ(Tool().UpperFirstWord("boat speed"), "Boat speed");
  // An underscore has no upper case and stays; neither it nor the hyphen below is skipped to reach
  // the letter behind it.
  EXPECT_EQ(Tool().UpperFirstWord("_x"), "_x");
  EXPECT_EQ(Tool().UpperFirstWord("-boat"), "-boat");
  EXPECT_EQ(Tool().UpperFirstWord(""), "");
}

TEST(ToolMgrTest, BezierPathsSampleTheCurveAndEndOnTheLastPoint) {
  const std::vector<Vector3> cubic{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  std::vector<Vector3> path = Tool().NRankBezier(cubic, 4);
  ASSERT_EQ(path.size(), 4u);
  ExpectNear(path[0], {0, 0, 0});
  // The weights at 0.25 are 27, 27, 9 and 1 over 64, so x is (27 * 1 + 9 * 3 + 4) / 64 = 58 / 64
  // and y is 2 * 36 / 64.
  ExpectNear(path[1], {0.90625f, 1.125f, 0});  // t = 0.25
  ExpectNear(path[2], {2, 1.5f, 0});           // t = 0.5
  ExpectNear(path[3], {4, 0, 0});              // the last control point, not t = 0.75
  // A parameter outside 0..1 is held at the nearer end, so 2 gives the last control point and -1
  // the first.
  ExpectNear(Tool().GetNRankBezierPoint(cubic, 2), {4, 0, 0});
  ExpectNear(Tool().GetNRankBezierPoint(cubic, -1), {0, 0, 0});
  // Two points make a straight line: x is 1 + 2 * 0.25.
  ExpectNear(Tool().GetNRankBezierPoint({{1, 1, 1}, {3, 1, 1}}, 0.25f), {1.5f, 1, 1});

  std::vector<Vector3> quadratic = Tool().Bezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 4);
  ASSERT_EQ(quadratic.size(), 4u);
  ExpectNear(quadratic[2], {1, 1, 0});
  ExpectNear(quadratic[3], {2, 0, 0});
}

TEST(ToolMgrTest, RotationsAboutAPointKeepTheCentresOtherAxis) {
  // With true the point turns in the x-z plane: the offset (1, 0) becomes (0, 1), and y is taken
  // from the centre, so the 5 is lost. With false it turns in the x-y plane and z comes from the
  // centre.
  ExpectNear(Tool().GetRotPos({1, 5, 0}, {0, 2, 0}, 90, true), {0, 2, 1});
  ExpectNear(Tool().GetRotPos({1, 0, 7}, {0, 0, 3}, 90, false), {0, 1, 3});
  std::vector<engine::Vector2> circle = Tool().GetCirclePoint({1, 1}, 2, 4);
  ASSERT_EQ(circle.size(), 4u);
  // The centre is (1, 1) and the radius 2, so straight up is y = 3. The second of four points lies
  // a quarter turn clockwise, at x = 3.
  EXPECT_NEAR(circle[0].y, 3, 1e-5f);  // the first point is straight up
  EXPECT_NEAR(circle[1].x, 3, 1e-5f);

  // Angles beyond half a turn are folded back by 360: 540 becomes 180 and 181 becomes -179. Both
  // 180 and -180 are in range and keep their sign.
  const float folds[][2]{{540, 180}, {-540, -180}, {181, -179}, {-181, 179}, {180, 180}, {-180, -180}};
  for (const auto& fold : folds) EXPECT_EQ(Tool().FixAngle(fold[0]), fold[1]) << fold[0];
}

TEST(ToolMgrTest, RandomRangesReachBothEnds) {
  engine::CapturingLogSink log;
  std::set<int> inclusive, exclusive, listed;
  // With three or four possible values, 2000 draws make it practically impossible to miss one by
  // chance, so the sets can be compared exactly.
  for (int i = 0; i < 2000; ++i) {
    inclusive.insert(Tool().RangeWithMax(1, 4));
    exclusive.insert(Tool().Range(1, 4));
    // The two numbers are bounds, not a choice of two: 3 has to turn up as well.
    listed.insert(Tool().RandomRange({2, 4}));
  }
  EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(exclusive, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(listed, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(Tool().RandomRange({5}), 5);
  EXPECT_EQ(Tool().RandomRange({}), 0);

  std::vector<int> bag{7, 8, 9};
  // A draw takes its value out of the bag, which is what ends the loop below; the set then shows
  // that no value was lost or drawn twice.
  std::set<int> drawn;
  while (!bag.empty()) drawn.insert(Tool().RandomAndRemove(bag));
  EXPECT_EQ(drawn, (std::set<int>{7, 8, 9}));
  EXPECT_EQ(Tool().RandomAndRemove(bag), 0);
  // One entry comes from the empty RandomRange and one from RandomAndRemove on the emptied bag;
  // both return 0.
  EXPECT_EQ(log.Count("getrandom list is null"), 2);
}

TEST(ToolMgrTest, LerpTruncatesAndHoldsItsEnds) {
  EXPECT_EQ(Tool().Lerp(10, 20, -1.0f), 10);
  EXPECT_EQ(Tool().Lerp(10, 20, 2.0f), 20);
  // 10 + 10 * 0.55 is 15.5 and is cut to 15. In the next case -2.5 becomes -2, where rounding down
  // would give -3.
  EXPECT_EQ(Tool().Lerp(10, 20, 0.55f), 15);
  EXPECT_EQ(Tool().Lerp(-5, 5, 0.25f), -2);  // toward zero
  // These ends lie far outside the int range, so the wide type has to be kept through the
  // calculation.
  EXPECT_EQ(Tool().Lerp(int64_t{0}, int64_t{4000000000000}, 0.5f), int64_t{2000000000000});
  // A factor that is not a number counts as the start, so the result is the first value instead of
  // an undefined conversion.
  EXPECT_EQ(Tool().Lerp(3, 9, std::numeric_limits<float>::quiet_NaN()), 3);
}

TEST(ToolMgrTest, ADelayedCallRunsAfterItsGameTime) {
  GameHarness game;
  int calls = 0;
  Tool().DelayCallBack([&calls] { ++calls; }, 0.5f);
  // 0.4 s is short of the delay and 0.6 s is past it; the margin of 0.1 s keeps single frames from
  // deciding the result.
  game.RunSeconds(0.4);
  EXPECT_EQ(calls, 0);
  game.RunSeconds(0.2);
  EXPECT_EQ(calls, 1);
  Tool().DelayCallBack(nullptr, 0.1f);  // no callback: nothing to run
  game.RunSeconds(0.2);
  EXPECT_EQ(calls, 1);
}

TEST(ToolMgrTest, TapsOnTheInterfaceAreToldApartFromTapsOnTheScene) {
  engine::test::UiTestScene ui;
  EXPECT_FALSE(Tool().CheckClickOnUI());  // no event system

  engine::test::UiTestScene::MakeEventSystem();
  engine::GameObject* canvas = engine::test::UiTestScene::MakeCanvas("Canvas");
  engine::test::UiTestScene::MakeImage("Button", canvas->transform(), {0, 0}, {200, 100});
  ui.Step();
  const engine::Vector2 onButton = engine::test::UiTestScene::Pixel({0, 0});
  // The button is 100 high around the centre of the canvas, so a point 400 away is well outside
  // it.
  const engine::Vector2 offButton = engine::test::UiTestScene::Pixel({0, 400});

  engine::InputSimulator::PointerDown(onButton);
  ui.Step();
  EXPECT_TRUE(Tool().CheckClickOnUI());
  engine::InputSimulator::PointerMove(offButton);
  // The pointer is still held down here; the answer follows where it is now, not where the press
  // began.
  ui.Step();
  EXPECT_FALSE(Tool().CheckClickOnUI());

  // On a phone the first finger is the pointer.
  engine::InputSimulator::PointerUp(offButton);
  ui.Step();
  engine::Input::touchSupported = true;
  engine::InputSimulator::PointerDown(onButton);
  ui.Step();
  EXPECT_TRUE(Tool().CheckClickOnUI());
}

TEST(ToolMgrTest, ScreenPositionsAndRayHitsGoThroughTheCamera) {
  engine::Screen::Reset();                                      // 1080 x 1920
  EXPECT_EQ(Tool().GetScreenPos({0, 0, 10}), Vector3::zero());  // no camera
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  // GetScreenPos takes no camera, so it depends on this tag to find one.
  eye->SetTag("MainCamera");
  engine::Camera* camera = eye->AddComponent<engine::Camera>();
  // The result is scaled to a screen 750 wide: the centre pixel (540, 960) becomes (375, 666.67),
  // and the depth of 10 is dropped to 0.
  ExpectNear(Tool().GetScreenPos({0, 0, 10}), {375, 0.5f * 1920 * 750 / 1080, 0});

  engine::LayerMask::SetLayerName(9, "Ground");
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform()->SetPosition({0, 0, 10});
  ground->SetLayer(9);
  ground->AddComponent<engine::BoxCollider>();
  // The middle of the 1080 x 1920 screen, so the ray runs straight along z to the box.
  const Vector3 centre{540, 960, 0};
  std::optional<Vector3> hit = Tool().RayToPoint(centre, 100, "Ground", camera);
  ASSERT_TRUE(hit.has_value());
  // The box is 1 deep around z = 10, so the ray meets its near face at 9.5. A reach of 5 below
  // ends before that.
  ExpectNear(*hit, {0, 0, 9.5f});
  EXPECT_FALSE(Tool().RayToPoint(centre, 5, "Ground", camera).has_value());  // out of reach
  // No collider lies on the requested layer, so the box in the path does not count.
  EXPECT_FALSE(Tool().RayToPoint(centre, 100, "Water", camera).has_value());
  EXPECT_FALSE(Tool().RayToPoint(centre, 100, "Ground", nullptr).has_value());
  // No harness owns this scene, so the camera and the box are removed by hand before another test
  // starts.
  engine::Scene::DestroyCurrent();
}

}  // namespace
}  // namespace rw
