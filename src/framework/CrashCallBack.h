#pragma once

#include "engine/scene/Behaviour.h"

namespace rw {

// Starts the Android crash handler when the first scene comes up, and flushes the preference
// store when the handler reports a crash, so that the last values written survive it. The Java
// handler calls the methods below back by name.
class CrashCallBack : public engine::Behaviour {
 public:
  static constexpr const char* kCrashHandlerClass = "com.qv.carshcatch.CrashHandler";

  void Awake() override;
  void OnDestroy() override;

  void Init();
  void CarshInitCallBack();
  void CarshCallBack();
  void CarshHandle();
};

}  // namespace rw
