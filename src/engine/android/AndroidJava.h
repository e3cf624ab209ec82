#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The desktop stand-in for the Java side of the phone. Every static call is recorded in order and
// answered from a table; the Java side calling back into the game is played by Deliver, which
// hands the callback to the target registered for that Java class. Main thread only.
class AndroidBridge {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<std::string> args;
  };
  using CallbackTarget =
      std::function<void(const std::string& callback, const std::vector<std::string>& args)>;

  static const std::vector<Call>& Calls();
  // Forgets the recorded calls only.
  static void Clear();
  // What CallStaticString of `method` on `className` returns from now on (otherwise "").
  static void SetAnswer(std::string className, std::string method, std::string text);

  // The game side that `className` calls back; a later registration replaces an earlier one.
  static void RegisterCallbackTarget(std::string className, CallbackTarget target);
  static void UnregisterCallbackTarget(const std::string& className);
  // Calls the target registered for `className`; false, with a warning, when there is none.
  static bool Deliver(const std::string& className, const std::string& callback,
                      const std::vector<std::string>& args = {});

  // Forgets calls, answers and targets.
  static void Reset();

 private:
  friend class AndroidJavaClass;
  static void Record(const std::string& className, const std::string& method, std::vector<std::string> args);
  static std::string Answer(const std::string& className, const std::string& method);
};

// A Java class, for calling its static methods. Arguments travel as text.
class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}

  const std::string& className() const { return className_; }
  void CallStatic(const std::string& method, std::vector<std::string> args = {}) const;
  std::string CallStaticString(const std::string& method, std::vector<std::string> args = {}) const;

 private:
  std::string className_;
};

}  // namespace engine
