#pragma once

#include "framework/Singleton.h"

namespace rw {

// The world list. For now it holds the current world id and the money per second that the
// clock and the wallet read.
class WorldMgr : public Singleton<WorldMgr> {
 public:
  double SecondIncome() const { return m_secondIncome; }

  int m_curWorldID = 1;
  double m_secondIncome = 0;
};

}  // namespace rw
