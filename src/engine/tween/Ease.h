#pragma once

namespace engine {

// Easing curves of a tween: they map the played fraction of a tween (0 to 1) to the fraction of
// the way from its start value to its end value. Every curve maps 0 to 0 and 1 to 1; the Back and
// Elastic curves pass beyond the end on the way.
enum class Ease {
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

// The eased fraction at `t`; `t` is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace engine
