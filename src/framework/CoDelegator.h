#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "framework/SingletonMonoBehavior.h"

namespace rw {

// Runs frame-spanning routines for plain objects, which have no scene object of their own. A
// routine is stopped by the handle its start returned, by the routine object it was started from,
// or by the name it was started under.
class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
 public:
  static engine::RoutineHandle StartRoutine(engine::Routine&& routine, std::string name = {});
  // After the start `routine` names the running routine, for StopRoutine(const Routine&).
  static engine::RoutineHandle StartRoutine(engine::Routine& routine, std::string name = {});
  static void StopRoutine(engine::RoutineHandle handle);
  static void StopRoutine(const engine::Routine& routine);
  static void StopRoutine(const std::string& name);
};

}  // namespace rw
