/*
 * Steps a scene in slices of 0.05 s and reads the string and the number an AnimText shows on the
 * way to its target. A new or re-shown text jumps to its first value, a small step jumps too, and
 * a larger one counts over the animation time. The scene, the singletons and the clock are shared
 * by the process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/scene/TemplateInstantiator.h"
#include "framework/AnimText.h"
#include "harness/TempDataDir.h"

namespace rw {
namespace {

class AnimTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    text = engine::GameObject::Create("Amount")->AddComponent<AnimText>();
    text->SetHeadStr("x");
  }
  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
    engine::Time::Reset();
  }
  void Run(float seconds) {
    // The small margin absorbs float rounding: 0.25 s makes five steps, not six.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine::Scene::Current().Step(0.05f);
  }
  AnimText* text = nullptr;
};

TEST_F(AnimTextTest, TheFirstValueAndSmallStepsShowAtOnceAndLargeOnesCount) {
  text->SetTarget(10);  // the first value after creation
  EXPECT_EQ(text->text, "x10");
  text->SetTarget(12);  // within three
  EXPECT_EQ(text->text, "x12");
  text->SetTarget(100);
  EXPECT_EQ(text->text, "x12");
  Run(0.25f);
  // Half of the 0.5 s count from 12 to 100: 12 + 44 = 56, give or take one.
  EXPECT_NEAR(text->curValue, 12 + 88 / 2, 1);
  EXPECT_EQ(text->text.substr(1), std::to_string(text->curValue));
  Run(0.25f);
  EXPECT_EQ(text->text, "x100");
  Run(0.5f);
  EXPECT_EQ(text->text, "x100");

  // Counting down, and with a longer animation.
  text->SetAnimTime(1);
  text->SetTarget(0);
  Run(0.5f);
  EXPECT_NEAR(text->curValue, 50, 1);
  Run(0.5f);
  EXPECT_EQ(text->curValue, 0);
}

TEST_F(AnimTextTest, AHiddenTextJumpsToItsNextValue) {
  text->SetTarget(10);
  text->gameObject()->SetActive(false);
  text->gameObject()->SetActive(true);
  text->SetTarget(500);
  EXPECT_EQ(text->text, "x500");
  // The jump is used up by 500, so 900 starts a count and the text still reads 500.
  text->SetTarget(900);
  EXPECT_EQ(text->text, "x500");
}

TEST(AnimTextTemplateTest, ATemplateSetsTheHeadAndTheTiming) {
  engine::test::TempDataDir data;
  data.Write("Prefab/Item/Counter.json", R"({"name": "Counter", "components": [
      {"type": "AnimText", "text": "?", "fontSize": 30, "headStr": "LV ", "animTime": 2, "skipNumLimit": 0}]})");
  engine::Resources::SetDataDirectory(data.path());
  auto source = engine::Resources::LoadTemplate("Prefab/Item/Counter");
  ASSERT_NE(source, nullptr);
  auto* counter = engine::Instantiate(*source)->GetComponent<AnimText>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->headStr, "LV ");
  EXPECT_EQ(counter->animTime, 2);
  EXPECT_EQ(counter->skipNumLimit, 0);
  EXPECT_EQ(counter->fontSize, 30);
  // The first value jumps even with a limit of 0.
  counter->SetTarget(3);
  EXPECT_EQ(counter->text, "LV 3");
  counter->SetTarget(4);  // no step is small enough to jump now
  EXPECT_EQ(counter->text, "LV 3");
  engine::Scene::DestroyCurrent();
  engine::SingletonRegistry::ResetAll();
  // The data directory is process-wide and must not keep pointing at the temporary folder.
  engine::Resources::SetDataDirectory({});
}

}  // namespace
}  // namespace rw
