/*
 * Checks which part of a rectangle FilledPolygon keeps for an image's type, fill method, origin,
 * direction and amount. Each table row sets up an Image, asks for the polygon and judges it by its
 * share of the area and by one point inside and one outside. The order and number of the points
 * stay free, so a change in how the outline is built passes as long as the shape holds. A separate
 * test covers amount zero, where there is no polygon to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/ImageFill.h"

namespace engine::render {
namespace {

// Shoelace sum, with the modulo joining the last point back to the first. Its sign depends on the
// winding, which differs between clockwise and anticlockwise fills, hence the fabs.
float Area(const std::vector<Vector2>& polygon) {
  float twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

// Even-odd rule: the polygons are fans around their first point, not always convex.
bool Contains(const std::vector<Vector2>& polygon, Vector2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[j];
    // The first test holds only when the edge's ends lie on different sides of p.y, so a.y and b.y
    // differ and the division is never by zero. Comparing with a strict > at both ends counts a
    // vertex shared by two edges once.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

struct FillCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  ImageType type;
  FillMethod method;
  // Its meaning depends on the method: 0 is left and 1 right for Horizontal, 0 bottom and 1 top
  // for Vertical, 0 bottom and 2 top for Radial360.
  int origin;
  bool clockwise;
  float amount;
  float area;  // of the 100 x 100 square
  // Both points are relative to the square's centre, with y pointing up, so its edges lie at -50
  // and 50.
  Vector2 shown;
  Vector2 hidden;
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, ShowsTheFilledPartOfTheRectangle) {
  const FillCase& c = GetParam();
  Image image;
  image.type = c.type;
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.fillClockwise = c.clockwise;
  image.SetFillAmount(c.amount);
  std::vector<Vector2> polygon = FilledPolygon(image, Rect(-50, -50, 100, 100));
  // Stops here on a missing or degenerate polygon, before the measurements below.
  ASSERT_GE(polygon.size(), 3u);
  EXPECT_NEAR(Area(polygon) / 10000, c.area, 1e-3f);
  EXPECT_TRUE(Contains(polygon, c.shown));
  EXPECT_FALSE(Contains(polygon, c.hidden));
}

using enum FillMethod;
constexpr ImageType kFilled = ImageType::Filled;

// Example: an eighth of a turn clockwise from the bottom sweeps 45 degrees to the bottom left
// corner. That triangle has area 50 * 50 / 2 = 1250, or 0.125 of the square; (-20, -40) lies under
// the diagonal and (-40, -20) above it.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{
            "SimpleIgnoresTheAmount", ImageType::Simple, Horizontal, 0, true, 0.3f, 1, {45, 45}, {60, 0}},
        FillCase{"FromTheLeft", kFilled, Horizontal, 0, true, 0.25f, 0.25f, {-40, 0}, {0, 0}},
        FillCase{"FromTheRight", kFilled, Horizontal, 1, true, 0.25f, 0.25f, {40, 0}, {0, 0}},
        FillCase{"FromTheBottom", kFilled, Vertical, 0, true, 0.5f, 0.5f, {0, -25}, {0, 25}},
        FillCase{"FromTheTop", kFilled, Vertical, 1, true, 0.5f, 0.5f, {0, 25}, {0, -25}},
        FillCase{
            "RoundFromTheBottomClockwise", kFilled, Radial360, 0, true, 0.25f, 0.25f, {-25, -25}, {25, -25}},
        FillCase{"RoundFromTheBottomAnticlockwise",
                 kFilled,
                 Radial360,
                 0,
                 false,
                 0.25f,
                 0.25f,
                 {25, -25},
                 {-25, -25}},
        FillCase{
            "RoundAnEighthToTheCorner", kFilled, Radial360, 0, true, 0.125f, 0.125f, {-20, -40}, {-40, -20}},
        FillCase{"RoundFromTheTopOverTheRight", kFilled, Radial360, 2, true, 0.5f, 0.5f, {25, 0}, {-25, 0}},
        FillCase{"RoundAlmostFull", kFilled, Radial360, 0, true, 0.875f, 0.875f, {40, -20}, {20, -40}},
        FillCase{
            "QuarterAroundTheBottomLeftCorner", kFilled, Radial90, 0, true, 0.5f, 0.5f, {-30, 30}, {30, -30}},
        FillCase{"HalfAroundTheBottomEdge", kFilled, Radial180, 0, true, 0.5f, 0.5f, {-25, 0}, {25, 0}},
        FillCase{"Full", kFilled, Radial360, 0, true, 1, 1, {45, -45}, {55, 0}}),
    [](const ::testing::TestParamInfo<FillCase>& fill) { return std::string(fill.param.name); });

// Zero must give no points at all for these methods, not a polygon of zero area.
TEST(ImageFillEmptyTest, ShowsNothingAtZero) {
  for (FillMethod method : {Horizontal, Vertical, Radial90, Radial180, Radial360}) {
    Image image;
    image.type = ImageType::Filled;
    image.fillMethod = method;
    image.SetFillAmount(0);
    EXPECT_TRUE(FilledPolygon(image, Rect(0, 0, 10, 10)).empty());
  }
}

}  // namespace
}  // namespace engine::render
