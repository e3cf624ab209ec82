/*
 * Connects the Java crash handler to the preference store. Awake registers a callback target that
 * picks a method by the name it receives, then starts the handler; the crash callbacks flush the
 * store.
 */
#include "framework/CrashCallBack.h"

#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "engine/core/Log.h"
#include "framework/LocalSave.h"

namespace rw {

void CrashCallBack::Awake() {
  // Registered before Init, so a callback sent during the start already finds its target.
  engine::AndroidBridge::RegisterCallbackTarget(
      kCrashHandlerClass, [this](const std::string& callback, const std::vector<std::string>& /*args*/) {
        // These names must match the Java side letter for letter, including the spelling "Carsh";
        // any other name is only logged.
        if (callback == "CarshInitCallBack") {
          CarshInitCallBack();
        } else if (callback == "CarshCallBack") {
          CarshCallBack();
        } else if (callback == "CarshHandle") {
          CarshHandle();
        } else {
          engine::Log::Warning("CrashCallBack: no method " + callback);
        }
      });
  engine::Log::Info("【CrashCallBack :Try InitCarshCallBack");
  Init();
}

// The registered lambda holds `this`, so it must go before the object does.
void CrashCallBack::OnDestroy() { engine::AndroidBridge::UnregisterCallbackTarget(kCrashHandlerClass); }

void CrashCallBack::Init() { engine::AndroidJavaClass(kCrashHandlerClass).CallStatic("Init"); }

void CrashCallBack::CarshInitCallBack() { engine::Log::Info("【CrashCallBack :InitCarshCallBack"); }

void CrashCallBack::CarshCallBack() {
  // Saving comes before logging, so the data is written first if the process ends soon.
  LocalSave::SaveAll();
  engine::Log::Info("【CrashCallBack :CarshCallBack");
}

void CrashCallBack::CarshHandle() {
  LocalSave::SaveAll();
  engine::Log::Info("【CrashCallBack :CarshHandle");
}

}  // namespace rw
