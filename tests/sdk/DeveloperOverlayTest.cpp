// The SDK bundle's developer overlay: off unless the settings turn it on, and then it shows the
// frame rate and the player's age range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/ImmediateGui.h"
#include "sdk/SettingsFixture.h"
#include "sdk/core/QVSDKBundleBehaviour.h"

namespace rw::test {
namespace {

using Quenvar::Bundles::QVSDKBundleBehaviour;

class DeveloperOverlayTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    engine::ServiceSettings::Reset();
    engine::Time::Reset();
  }
  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::ServiceSettings::Reset();
    SettingsFixture::TearDown();
  }
  // Starts the bundle alone and plays two seconds, long enough for every gate to answer.
  static void StartAndPlay() {
    engine::GameObject::Create("QVSDKBundle")->AddComponent<QVSDKBundleBehaviour>();
    for (int i = 0; i < 120; ++i) engine::Scene::Current().Step(1.0f / 60);
  }
  static std::vector<std::string> Labels() {
    std::vector<std::string> texts;
    for (const auto& label : engine::GUI::Draw()) texts.push_back(label.text);
    return texts;
  }
};

TEST_F(DeveloperOverlayTest, TheShippedSettingsDrawNothing) {
  StartAndPlay();
  ASSERT_TRUE(QVSDKBundleBehaviour::Instance()->isInitialized().has_value());
  EXPECT_TRUE(Labels().empty());
}

TEST_F(DeveloperOverlayTest, InDeveloperModeWithTheFrameRateItShowsTheRateAndTheAgeRange) {
  UseSettings({{"enableDevMode", true}, {"enableFPS", true}});
  StartAndPlay();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"FPS: 60.00 (16.67 ms)", "Dev Test", "Age: 18+ (Verified)"}));
}

}  // namespace
}  // namespace rw::test
