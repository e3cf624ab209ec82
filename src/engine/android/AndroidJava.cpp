/*
 * Holds one process-wide state: the calls made to Java, the prepared answers and the callback
 * targets. AndroidJavaClass adds to the calls and reads the answers, while Deliver runs the other
 * way, from a Java class name to the game's target. Nothing here locks, so all use must stay on
 * one thread.
 */
#include "engine/android/AndroidJava.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct BridgeState {
  std::vector<AndroidBridge::Call> calls;
  std::map<std::pair<std::string, std::string>, std::string> answers;
  std::map<std::string, AndroidBridge::CallbackTarget> targets;
};

// Built on first use, so a static initialiser in another file can register a target before this
// file's own statics would be ready.
BridgeState& State() {
  static BridgeState state;
  return state;
}

}  // namespace

const std::vector<AndroidBridge::Call>& AndroidBridge::Calls() { return State().calls; }

void AndroidBridge::Clear() { State().calls.clear(); }

void AndroidBridge::SetAnswer(std::string className, std::string method, std::string text) {
  State().answers.insert_or_assign({std::move(className), std::move(method)}, std::move(text));
}

void AndroidBridge::RegisterCallbackTarget(std::string className, CallbackTarget target) {
  State().targets.insert_or_assign(std::move(className), std::move(target));
}

void AndroidBridge::UnregisterCallbackTarget(const std::string& className) {
  State().targets.erase(className);
}

bool AndroidBridge::Deliver(const std::string& className, const std::string& callback,
                            const std::vector<std::string>& args) {
  auto& targets = State().targets;
  auto it = targets.find(className);
  // An empty function registered as a target counts as no target; calling it would throw.
  if (it == targets.end() || !it->second) {
    Log::Warning("AndroidBridge: no target for " + className + "." + callback);
    return false;
  }
  // The target may register or unregister targets while it runs.
  CallbackTarget target = it->second;
  target(callback, args);
  return true;
}

// The static object itself stays, so a reference taken from Calls() remains valid and now shows an
// empty list.
void AndroidBridge::Reset() { State() = BridgeState{}; }

void AndroidBridge::Record(const std::string& className, const std::string& method,
                           std::vector<std::string> args) {
  State().calls.push_back({className, method, std::move(args)});
}

std::string AndroidBridge::Answer(const std::string& className, const std::string& method) {
  auto& answers = State().answers;
  // A lookup with find adds no entry for a method that has no answer.
  auto it = answers.find({className, method});
  return it == answers.end() ? std::string() : it->second;
}

void AndroidJavaClass::CallStatic(const std::string& method, std::vector<std::string> args) const {
  AndroidBridge::Record(className_, method, std::move(args));
}

std::string AndroidJavaClass::CallStaticString(const std::string& method,
                                               std::vector<std::string> args) const {
  AndroidBridge::Record(className_, method, std::move(args));
  return AndroidBridge::Answer(className_, method);
}

}  // namespace engine
