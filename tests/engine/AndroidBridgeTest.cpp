/*
 * Checks both directions of the Java bridge without a device: static calls going out are recorded
 * and answered from a table, and callbacks coming in are handed to a target registered under a
 * class name. The bridge's state is static and shared by every AndroidJavaClass, so the fixture
 * resets it before and after each test. Outgoing calls are compared as one line of text each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCrashHandler = "com.qv.carshcatch.CrashHandler";

class AndroidBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { AndroidBridge::Reset(); }
  void TearDown() override { AndroidBridge::Reset(); }

  // Turns each call into "class.method(a,b)", with a comma before each argument but the first, so
  // one comparison covers order, names and arguments.
  static std::vector<std::string> Describe(const std::vector<AndroidBridge::Call>& calls) {
    std::vector<std::string> described;
    for (const auto& call : calls) {
      std::string text = call.className + "." + call.method + "(";
      for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
      described.push_back(text + ")");
    }
    return described;
  }
};

TEST_F(AndroidBridgeTest, StaticCallsAreRecordedInOrderAndAnsweredFromTheTable) {
  AndroidJavaClass crash(kCrashHandler);
  AndroidJavaClass device("com.example.Device");
  AndroidBridge::SetAnswer("com.example.Device", "GetLanguage", "zh-CN");

  crash.CallStatic("Init");
  device.CallStatic("Vibrate", {"20", "0.5"});
  EXPECT_EQ(device.CallStaticString("GetLanguage"), "zh-CN");
  // Answers belong to a class and method together: the one set for the device does not serve the
  // same method here, and a call without an answer yields an empty string.
  EXPECT_EQ(crash.CallStaticString("GetLanguage"), "");
  EXPECT_EQ(device.CallStaticString("GetModel", {"full"}), "");

  // Calls that got an empty answer are recorded too.
  EXPECT_EQ(Describe(AndroidBridge::Calls()),
            (std::vector<std::string>{
                "com.qv.carshcatch.CrashHandler.Init()", "com.example.Device.Vibrate(20,0.5)",
                "com.example.Device.GetLanguage()", "com.qv.carshcatch.CrashHandler.GetLanguage()",
                "com.example.Device.GetModel(full)"}));

  // Clear drops the recorded calls but keeps the answers; Reset further down drops the answers as
  // well.
  AndroidBridge::Clear();
  EXPECT_TRUE(AndroidBridge::Calls().empty());
  EXPECT_EQ(device.CallStaticString("GetLanguage"), "zh-CN");

  AndroidBridge::Reset();
  EXPECT_EQ(device.CallStaticString("GetLanguage"), "");
}

TEST_F(AndroidBridgeTest, ADeliveredCallbackReachesItsTarget) {
  CapturingLogSink log;
  std::vector<std::string> received;
  AndroidBridge::RegisterCallbackTarget(
      kCrashHandler, [&](const std::string& callback, const std::vector<std::string>& args) {
        // Each delivery adds its name and argument count, then the arguments, so the two
        // deliveries below leave three entries.
        received.push_back(callback + "/" + std::to_string(args.size()));
        for (const auto& arg : args) received.push_back(arg);
      });

  EXPECT_TRUE(AndroidBridge::Deliver(kCrashHandler, "CarshInitCallBack"));
  EXPECT_TRUE(AndroidBridge::Deliver(kCrashHandler, "CarshCallBack", {"java.lang.OutOfMemoryError"}));
  EXPECT_EQ(received, (std::vector<std::string>{"CarshInitCallBack/0", "CarshCallBack/1",
                                                "java.lang.OutOfMemoryError"}));

  // Without a target, Deliver returns false and logs a warning naming class and callback.
  EXPECT_FALSE(AndroidBridge::Deliver("com.example.Other", "CarshCallBack"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "no target for com.example.Other.CarshCallBack"));

  AndroidBridge::UnregisterCallbackTarget(kCrashHandler);
  EXPECT_FALSE(AndroidBridge::Deliver(kCrashHandler, "CarshHandle"));
  // Still the three entries from before: neither failed delivery reached the handler.
  EXPECT_EQ(received.size(), 3u);
}

}  // namespace
}  // namespace engine
