#pragma once

#include "engine/routine/Routine.h"
#include "framework/refdata/BaseRefDataMgr.h"

namespace rw {

// Loads the configuration tables at start-up, before any manager initialises.
class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  // Loads the 25 tables of the game, synchronously and in their fixed order.
  void InitBasic();
  // The same load as a frame-spanning routine, for the language table alone; start-up does not
  // use it.
  engine::Routine Init();
};

}  // namespace rw
