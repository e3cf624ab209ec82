#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Easing curves of a tween: they map the played fraction of a tween (0 to 1) to the fraction of
// the way from its start value to its end value. Every curve maps 0 to 0 and 1 to 1; the Back and
// Elastic curves pass beyond the end on the way.
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

namespace detail {
// Every curve but the two Evaluate works out itself, at `t` within 0..1.
float EvaluateCurve(Ease ease, float t);
}  // namespace detail

// The eased fraction at `t`, which lies within 0..1. The curves most tweens run are worked out here,
// inline, as every frame of every tween asks for one.
inline float EvaluateWithin(Ease ease, float t) {
  if (ease == Ease::Linear) return t;
  if (ease == Ease::OutQuad) return 1.0f - (1.0f - t) * (1.0f - t);
  return detail::EvaluateCurve(ease, t);
}

// The eased fraction at `t`; `t` is clamped to 0..1.
inline float Evaluate(Ease ease, float t) { return EvaluateWithin(ease, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace engine
