// The SDK bundle's routine host in the running game: routines span frames, stop each way, and
// the host stays out of hierarchy views and saved scenes.
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "harness/GameHarness.h"
#include "sdk/core/QVCoDelegator.h"

namespace rw::test {
namespace {

using Quenvar::Bundles::QVCoDelegator;

engine::Routine CountFrames(int& frames) {
  while (true) {
    ++frames;
    co_await engine::WaitForFrame{};
  }
}

TEST(QVCoDelegatorTest, RoutinesRunAcrossFramesUntilStoppedByHandleRoutineOrName) {
  GameHarness game;
  int byHandle = 0, byRoutine = 0, byName = 0;
  engine::RoutineHandle handle = QVCoDelegator::Coroutine(CountFrames(byHandle));
  engine::Routine named = CountFrames(byRoutine);
  QVCoDelegator::Coroutine(named);
  QVCoDelegator::Coroutine(CountFrames(byName), "CountFrames");
  game.Step(3);
  EXPECT_EQ(byHandle, 4);
  EXPECT_EQ(byRoutine, 4);
  EXPECT_EQ(byName, 4);

  QVCoDelegator::StopCoroutineEx(handle);
  QVCoDelegator::StopCoroutineEx(named);
  QVCoDelegator::StopCoroutineEx(std::string("CountFrames"));
  game.Step(3);
  EXPECT_EQ(byHandle, 4);
  EXPECT_EQ(byRoutine, 4);
  EXPECT_EQ(byName, 4);
}

TEST(QVCoDelegatorTest, TheHostIsHiddenAndNotSaved) {
  GameHarness game;
  engine::GameObject* host = QVCoDelegator::Instance().gameObject();
  // The bundle's start-up made it on its own object.
  EXPECT_EQ(host->name(), "CoDelegator");
  EXPECT_EQ(host->hideFlags(), engine::HideFlags::HideAndDontSave);

  host->SetHideFlags(engine::HideFlags::None);
  int frames = 0;
  QVCoDelegator::StopCoroutineEx(QVCoDelegator::Coroutine(CountFrames(frames)));
  EXPECT_EQ(host->hideFlags(), engine::HideFlags::HideAndDontSave);
}

}  // namespace
}  // namespace rw::test
