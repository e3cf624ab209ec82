#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "framework/SingletonMonoBehavior.h"

namespace rw {

// Runs frame-spanning routines for plain objects, which have no scene object of their own.
class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
 public:
  static engine::RoutineHandle StartRoutine(engine::Routine routine, std::string name = {});
  static void StopRoutine(engine::RoutineHandle handle);
  static void StopRoutine(const std::string& name);
};

}  // namespace rw
