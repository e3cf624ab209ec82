/*
 * The tests drive the crash handler bridge in both directions: the boot must make one Init call to
 * Java, and callbacks delivered from Java must reach the game. A delivered crash report must also
 * flush the saved values, which is shown by killing the game without a normal exit and reading the
 * store again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/android/AndroidJava.h"
#include "engine/scene/Scene.h"
#include "framework/CrashCallBack.h"
#include "framework/LocalSave.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using test::GameHarness;

constexpr const char* kCrashHandler = "com.qv.carshcatch.CrashHandler";

GameHarness::Options Unbooted() {
  GameHarness::Options options;
  options.boot = false;
  return options;
}

TEST(CrashCallBackTest, TheFirstSceneStartsTheCrashHandler) {
  GameHarness game(Unbooted());
  // Cleared between building the harness and booting it, so the single call counted below can only
  // come from the boot.
  engine::AndroidBridge::Reset();
  game.Boot();
  engine::GameObject* object = engine::Scene::Current().Find("CrashCallBack");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->GetComponent<CrashCallBack>(), nullptr);
  ASSERT_EQ(engine::AndroidBridge::Calls().size(), 1u);
  EXPECT_EQ(engine::AndroidBridge::Calls()[0].className, kCrashHandler);
  EXPECT_EQ(engine::AndroidBridge::Calls()[0].method, "Init");
  EXPECT_TRUE(game.log().Contains("【CrashCallBack :Try InitCarshCallBack"));

  EXPECT_TRUE(engine::AndroidBridge::Deliver(kCrashHandler, "CarshInitCallBack"));
  EXPECT_TRUE(game.log().Contains("【CrashCallBack :InitCarshCallBack"));
}

class CrashCallBackFlushTest : public ::testing::TestWithParam<const char*> {};

// A value written just before the crash is in the store the next run opens.
TEST_P(CrashCallBackFlushTest, ACrashReportFlushesTheStore) {
  GameHarness game;
  LocalSave::SetInt("probe", 7);
  ASSERT_TRUE(engine::AndroidBridge::Deliver(kCrashHandler, GetParam()));
  EXPECT_TRUE(game.log().Contains(std::string("【CrashCallBack :") + GetParam()));
  game.KillAndBoot();
  EXPECT_EQ(LocalSave::GetInt("probe", -1), 7);

  // Without the report the value would have died with the process.
  LocalSave::SetInt("probe", 8);
  game.KillAndBoot();
  // Reading 7 and not the default -1 shows that the earlier flush stays in the store while the
  // unflushed 8 is lost.
  EXPECT_EQ(LocalSave::GetInt("probe", -1), 7);
}

// The name serves both as the callback delivered and as the text expected in the log.
INSTANTIATE_TEST_SUITE_P(Reports, CrashCallBackFlushTest, ::testing::Values("CarshCallBack", "CarshHandle"));

}  // namespace
}  // namespace rw
