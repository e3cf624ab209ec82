/*
 * Checks Evaluate from three sides: the end values and clamping of each ease, the symmetry between
 * the curves of a family, and single values against written-out formulas. The first two tests
 * compare curves with fixed ends or with one another, so a wrong shape that still mirrors its
 * partner can pass them; the formula table pins the shape itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Holds only while InOutBounce is the last enumerator and the values run from 0 without gaps; an
// ease added after it would not be tested.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    // Without clamping, a plain square would give 0.25 here and 2.25 at 1.5.
    EXPECT_NEAR(Evaluate(ease, -0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(ease, 1.5f), 1.0f, 1e-6f);
  }
}

// Each family's in, out and in-out curves are written separately; they must mirror one another.
// The in-out Back and Elastic curves have constants of their own, so their first half is not the
// in-curve squeezed.
TEST(EaseTest, OutMirrorsInAndInOutIsPointSymmetric) {
  struct Family {
    Ease in, out, inOut;
    bool inOutFromIn;
  };
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(static_cast<int>(f.in));
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.7f, 0.9f}) {
      // The out-curve is the in-curve turned about (0.5, 0.5): InQuad at 0.75 is 0.5625, so
      // OutQuad at 0.25 must be 0.4375.
      EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << t;
      EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f) << t;
      if (f.inOutFromIn) {
        // Halving t stays in the first half of the curve: with t = 0.5, InOutQuad at 0.25 is
        // 0.125, half of InQuad's 0.25.
        EXPECT_NEAR(Evaluate(f.inOut, t / 2), Evaluate(f.in, t) / 2, 1e-5f) << t;
      }
    }
  }
}

TEST(EaseTest, ValuesFollowTheirFormulas) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The factor behind the overshoot of the Back curves: InBack at 0.5 is 2.70158 * 0.125 - 1.70158
  // * 0.25, about -0.088, and OutBack there is about 1.088.
  const float c1 = 1.70158f;
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
      {Ease::OutExpo, 0.5f, 1.0f - std::pow(2.0f, -5.0f)},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, (c1 + 1) * 0.125f - c1 * 0.25f},
      {Ease::OutBack, 0.5f, 1.0f - (c1 + 1) * 0.125f + c1 * 0.25f},  // beyond the end
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutElastic, 0.5f, 1.015625f},  // 2^-5 * sin(150 degrees) + 1
      {Ease::InOutBack, 0.25f,
       0.125f * ((c1 * 1.525f + 1) * 0.5f - c1 * 1.525f)},  // (2t)^2 ((c2 + 1) 2t - c2) / 2
      {Ease::InOutElastic, 0.25f, -std::pow(2.0f, -5.0f) * std::sin((5 - 11.125f) * 2 * kPi / 4.5f) / 2},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

}  // namespace
}  // namespace engine
