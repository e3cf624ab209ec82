/*
 * Holds colour texts as compile-time constants; whoever uses one must parse it. The buttons come
 * in image and shadow pairs, the shadow being the darker tone, and the prestige rewards in lock
 * and unlock pairs.
 */
#pragma once

#include "framework/Singleton.h"

namespace rw {

// The named colours of buttons and panels: "#RRGGBBAA" texts. IMG names colour a button's image,
// SHA names its shadow; ENABLE and DISABLE are the affordable and unaffordable looks.
class ColorMgr : public Singleton<ColorMgr> {
 public:
  // Two hex digits per channel: 75 ED 31 FF is red 117, green 237, blue 49 and alpha 255, fully
  // opaque.
  static constexpr const char* IMG_ENABLE = "#75ED31FF";
  static constexpr const char* SHA_ENABLE = "#40A108FF";
  // Plain greys, and the only disabled pair here; the other button pairs below define just their
  // enabled look.
  static constexpr const char* IMG_DISABLE = "#B7B7B7FF";
  static constexpr const char* SHA_DISABLE = "#6F6F6FFF";
  static constexpr const char* UNLOCK_IMG_ENABLE = "#AE23FFFF";
  static constexpr const char* UNLOCK_SHA_ENABLE = "#8926C3FF";
  static constexpr const char* DAM_UPGRADE_IMG_ENABLE = "#1D7CF8FF";
  static constexpr const char* DAM_UPGRADE_SHA_ENABLE = "#394DC0FF";
  // The port upgrade and CEO piece pairs repeat these two values as separate constants, so a
  // change here doesn't reach them.
  static constexpr const char* DAM_SKIP_IMG_ENABLE = "#6FC26BFF";
  static constexpr const char* DAM_SKIP_SHA_ENABLE = "#4C8449FF";
  static constexpr const char* PORT_UPGRADE_IMG_ENABLE = "#6FC26BFF";
  static constexpr const char* PORT_UPGRADE_SHA_ENABLE = "#4C8449FF";
  static constexpr const char* DYNAMO_COLLECT_IMG_ENABLE = "#FFB900FF";
  static constexpr const char* DYNAMO_COLLECT_SHA_ENABLE = "#F47101FF";
  // The outer and middle tones change together: blue while locked, green once unlocked.
  static constexpr const char* PRESTIGE_REWARD_LEVEL_OUT_LOCK = "#64B7EDFF";
  static constexpr const char* PRESTIGE_REWARD_LEVEL_OUT_UNLOCK = "#6FC36BFF";
  static constexpr const char* PRESTIGE_REWARD_LEVEL_MID_LOCK = "#316D95FF";
  static constexpr const char* PRESTIGE_REWARD_LEVEL_MID_UNLOCK = "#4B8547FF";
  static constexpr const char* PRESTIGE_REWARD_VIP_BG_OUT = "#C5A587FF";
  static constexpr const char* PRESTIGE_REWARD_VIP_BG_MID = "#F2BA6DFF";
  static constexpr const char* PRESTIGE_REWARD_CEO_BG_OUT = "#FF9D6DFF";
  static constexpr const char* PRESTIGE_REWARD_CEO_BG_MID = "#FD671EFF";
  static constexpr const char* PRESTIGE_REWARD_LINE_LOCK = "#3E5173FF";
  // Same green as PRESTIGE_REWARD_LEVEL_OUT_UNLOCK; change both to keep the line and the level
  // matching.
  static constexpr const char* PRESTIGE_REWARD_LINE_UNLOCK = "#6FC36BFF";
  static constexpr const char* CEO_PIECE_IMG_ENABLE = "#6FC26BFF";
  static constexpr const char* CEO_PIECE_SHA_ENABLE = "#4C8449FF";
  // Alpha A8 is 168 of 255, about 66 percent, so both scanner colours are see-through.
  static constexpr const char* SCANNER_NORMAL = "#61FFF4A8";
  static constexpr const char* SCANNER_SCAN = "#FFF262A8";
};

}  // namespace rw
