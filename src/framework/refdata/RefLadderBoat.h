#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"

namespace rw {

// One lock-boat kind: its texts, when it is offered, its diamond price (0: free) and the extra
// profit of the lock payouts made while it is in a lane.
struct RefLadderBoat : RefRow<RefLadderBoat, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  std::string Name;
  std::string Icon;
  int UnlockLine = 0;
  double Price = 0;
  double ExtraGain = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefLadderBoat>> Columns() {
    static constexpr RefColumn<RefLadderBoat> columns[] = {
        Column<&RefLadderBoat::Index>("Index"),       Column<&RefLadderBoat::Name>("Name"),
        Column<&RefLadderBoat::Icon>("Icon"),         Column<&RefLadderBoat::UnlockLine>("UnlockLine"),
        StrictColumn<&RefLadderBoat::Price>("Price"), StrictColumn<&RefLadderBoat::ExtraGain>("ExtraGain"),
    };
    return columns;
  }
};

}  // namespace rw
