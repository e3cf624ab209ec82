/*
 * Computes the easing curves, each as a closed formula in the played fraction. Most in-out curves
 * are built by InOut from an in-curve, and the bounce curves all come from OutBounce. Callers must
 * keep t within 0 to 1, because nothing here clamps it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// With this factor InBack dips to about -0.1, near t = 0.42.
constexpr float kBack = 1.70158f;
// InOut halves its in-curve, so a larger factor is needed for the dip to stay at about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// The sine's angle grows by ten times this over the curve, so one wave takes 0.3 of t.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal steepness, each measured from its own lowest point. They meet at 1: at t
// = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second falls from there to 0.75 at t =
// 1.5/2.75 and climbs back.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an in-curve: the first half runs the in-curve, the second half its mirror.
template <class In>
float InOut(float t, In in) {
  // With a square as the in-curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 =
  // 0.875. The halves meet at 0.5 only if the in-curve gives 1 at 1.
  return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

}  // namespace

float detail::EvaluateCurve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
    case Ease::OutQuad:
      // EvaluateWithin answers these two itself, so the call does not come back here.
      return EvaluateWithin(ease, t);
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart:
      return std::pow(t, 4.0f);
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return InOut(t, [](float x) { return std::pow(x, 4.0f); });
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return InOut(t, [](float x) { return std::pow(x, 5.0f); });
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, so the start is pinned to 0. OutExpo
      // pins its end for the same reason.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * x - 10.0f); });
    case Ease::InCirc:
      // A t beyond 1 would make the root's argument negative and the result NaN.
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; });
    case Ease::InElastic:
      if (t == 0.0f || t == 1.0f) return t;
      // At t = 1 the angle is -0.75 * 2π/3 = -π/2, so the sine is -1 and the curve arrives at 1.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return InOut(t, [](float x) {
        return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 11.125f) * kElasticInOut);
      });
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  // Reached only by a value that is none of the enumerators.
  return t;
}

}  // namespace engine
