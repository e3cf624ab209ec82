#include "actors/items/GainProxy.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ToolMgr.h"
#include "meta/ADMgr.h"

namespace rw {

void GainProxy::Awake() { txtGain = gameObject()->GetComponentInChildren<engine::Text>(true); }

void GainProxy::SetText(double money, double prestigeProfit, float scale) {
  SetTextInner(money, prestigeProfit, scale, true);
}

void GainProxy::SetTextNoDouble(double money, double prestigeProfit, float scale) {
  SetTextInner(money, prestigeProfit, scale, false);
}

void GainProxy::SetTextInner(double money, double prestigeProfit, float scale, bool showDouble) {
  transform()->SetLocalScale({scale, scale, scale});
  const bool isDouble = showDouble && ADMgr::Instance().doubleInUse;
  if (money == lastValue && prestigeProfit == lastPrestigeProfit && isDouble == lastDoubleUse) return;
  const ToolMgr& tool = ToolMgr::Instance();
  const std::string multiplier =
      prestigeProfit > 1 ? "<color=#FF4B4BFF>X" + tool.ACNum(prestigeProfit, false, 3) + "</color> " : "";
  const std::string doubleMark = isDouble ? "X2" : "";
  const std::string lineBreak = multiplier.empty() && doubleMark.empty() ? "" : "\n";
  if (txtGain) {
    std::string gain = "+";
    gain += tool.ACNum(money / prestigeProfit, false, 3);
    txtGain->text = gain + lineBreak + multiplier + doubleMark;
  }
  lastValue = money;
  lastPrestigeProfit = prestigeProfit;
  lastDoubleUse = isDouble;
}

RW_REGISTER_COMPONENT(GainProxy);

}  // namespace rw
