// The floating world-space text that shows a gain over a facility or an actor.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace rw {

// Shows "+" and the gain divided by its prestige multiplier, with the multiplier in red and "X2"
// while the double-gain boost runs on a second line. The string is rebuilt only when the amount,
// the multiplier or the double mark changes, so owners may set it every frame.
class GainProxy : public engine::Behaviour {
 public:
  void Awake() override;

  void SetText(double money, double prestigeProfit, float scale);
  void SetTextNoDouble(double money, double prestigeProfit, float scale);
  void SetTextInner(double money, double prestigeProfit, float scale, bool showDouble);

  engine::Text* txtGain = nullptr;
  double lastValue = 0;
  double lastPrestigeProfit = 0;
  bool lastDoubleUse = false;
};

}  // namespace rw
