// The hidden scene object the SDK bundle's frame-spanning routines run on.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Bundles {

// The bundle's plain classes have no scene object to run routines on; they run them here. Every
// operation first makes sure the object is hidden and not saved.
class QVCoDelegator : public Internal::SingletonMonoBehavior<QVCoDelegator> {
 public:
  void Awake() override;

  static engine::RoutineHandle Coroutine(engine::Routine&& routine, std::string name = {});
  // After the start `routine` names the running routine, for StopCoroutineEx(const Routine&).
  static engine::RoutineHandle Coroutine(engine::Routine& routine, std::string name = {});
  static void StopCoroutineEx(engine::RoutineHandle handle);
  static void StopCoroutineEx(const engine::Routine& routine);
  static void StopCoroutineEx(const std::string& name);
  static void SetFlag();

 private:
  static QVCoDelegator& Host();
};

}  // namespace Quenvar::Bundles
