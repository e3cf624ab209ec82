#pragma once

#include <span>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/PrestigeRewardType.h"

namespace rw {

// One level of the prestige reward track: the free and the VIP reward. Readers walk the rows;
// the row count is the track's highest level.
struct RefPrestigeReward : RefRow<RefPrestigeReward, int> {
  static constexpr const char* kKeyColumn = "Level";

  int Level = 0;
  rw::PrestigeRewardType FreeType{};
  int FreeCount = 0;
  rw::PrestigeRewardType VIPType{};
  int VIPCount = 0;

  static std::span<const RefColumn<RefPrestigeReward>> Columns() {
    static constexpr RefColumn<RefPrestigeReward> columns[] = {
        Column<&RefPrestigeReward::Level>("Level"),
        StrictColumn<&RefPrestigeReward::FreeType>("FreeType"),
        Column<&RefPrestigeReward::FreeCount>("FreeCount"),
        StrictColumn<&RefPrestigeReward::VIPType>("VIPType"),
        Column<&RefPrestigeReward::VIPCount>("VIPCount"),
    };
    return columns;
  }
};

}  // namespace rw
