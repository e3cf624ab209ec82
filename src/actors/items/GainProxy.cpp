/*
 * Builds the rich-text string of a gain and writes it to the Text found below the object. Two
 * checks come before the string is built: the component compares with the values it showed last,
 * then a ring of texts shared by all components is searched. SetText and SetTextNoDouble both end
 * in SetTextInner and differ only in whether the boost may add its mark.
 */
#include "actors/items/GainProxy.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ToolMgr.h"
#include "meta/ADMgr.h"

namespace rw {
namespace {

// A few gains are shown over and over, each time by whichever pooled text comes next: the texts
// shown lately are kept, so each is put together once. A text depends only on what it shows.
struct ShownGain {
  // Keeps an unfilled slot from matching a request whose values are all zero, which would return
  // its empty text.
  bool used = false;
  double money = 0;
  double prestigeProfit = 0;
  bool isDouble = false;
  std::string text;
};
constexpr std::size_t kShownGains = 16;
std::array<ShownGain, kShownGains> s_shownGains;
std::size_t s_nextShownGain = 0;

std::string ComposeGainText(double money, double prestigeProfit, bool isDouble) {
  const ToolMgr& tool = ToolMgr::Instance();
  const std::string multiplier =
      prestigeProfit > 1 ? "<color=#FF4B4BFF>X" + tool.ACNum(prestigeProfit, false, 3) + "</color> " : "";
  const std::string doubleMark = isDouble ? "X2" : "";
  // The break is added only when something follows it: 500 at multiplier 2 formats 250 on the
  // first line and the multiplier on the second.
  const std::string lineBreak = multiplier.empty() && doubleMark.empty() ? "" : "\n";
  std::string gain = "+";
  gain += tool.ACNum(money / prestigeProfit, false, 3);
  return gain + lineBreak + multiplier + doubleMark;
}

// The reference points into a shared slot that a later miss can overwrite, so callers must copy
// the text at once.
const std::string& GainText(double money, double prestigeProfit, bool isDouble) {
  for (const ShownGain& shown : s_shownGains) {
    if (shown.used && shown.money == money && shown.prestigeProfit == prestigeProfit &&
        shown.isDouble == isDouble) {
      return shown.text;
    }
  }
  ShownGain& slot = s_shownGains[s_nextShownGain];
  // Slots are reused in the order they were filled: after index 15 comes (15 + 1) % 16 = 0.
  s_nextShownGain = (s_nextShownGain + 1) % kShownGains;
  slot = {true, money, prestigeProfit, isDouble, ComposeGainText(money, prestigeProfit, isDouble)};
  return slot.text;
}

}  // namespace

void GainProxy::Awake() { txtGain = gameObject()->GetComponentInChildren<engine::Text>(true); }

void GainProxy::SetText(double money, double prestigeProfit, float scale) {
  SetTextInner(money, prestigeProfit, scale, true);
}

void GainProxy::SetTextNoDouble(double money, double prestigeProfit, float scale) {
  SetTextInner(money, prestigeProfit, scale, false);
}

void GainProxy::SetTextInner(double money, double prestigeProfit, float scale, bool showDouble) {
  // Applied before the early return, so a change of scale alone still takes effect.
  transform()->SetLocalScale({scale, scale, scale});
  const bool isDouble = showDouble && ADMgr::Instance().doubleInUse;
  // The remembered multiplier starts at 0, so a first call with multiplier 1 gets past this check
  // even for a gain of 0.
  if (money == lastValue && prestigeProfit == lastPrestigeProfit && isDouble == lastDoubleUse) return;
  if (txtGain) txtGain->text = GainText(money, prestigeProfit, isDouble);
  lastValue = money;
  lastPrestigeProfit = prestigeProfit;
  lastDoubleUse = isDouble;
}

RW_REGISTER_COMPONENT(GainProxy);

}  // namespace rw
