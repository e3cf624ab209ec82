// The SDK settings asset: the shipped file, the score defaults, keys from the environment and
// keys kept out of every log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/Log.h"
#include "sdk/SettingsFixture.h"
#include "sdk/core/SDKBundle.h"
#include "sdk/core/SDKBundleSettings.h"

namespace rw::test {
namespace {

using Quenvar::Bundles::AdBehaviorScoreTierConfig;
using Quenvar::Bundles::SDKBundle;
using Quenvar::Bundles::SDKBundleSettings;

// Checks what the bundle's settings getters answer for different assets and environment variables.
// A test puts an asset in place through the fixture, or keeps the shipped one, then asks
// SDKBundle, whose getters fall back to defaults where the asset gives nothing usable. The
// environment test resets the singletons after each change, so that the next getter loads afresh.
// Log sinks are installed before the load whose messages they are to catch.
class SDKBundleSettingsTest : public SettingsFixture {};

std::vector<std::string> TierNames(const std::vector<AdBehaviorScoreTierConfig>& tiers) {
  std::vector<std::string> names;
  for (const AdBehaviorScoreTierConfig& tier : tiers) names.push_back(tier.tierName);
  return names;
}

TEST_F(SDKBundleSettingsTest, TheShippedAssetReadsCleanlyWithPlaceholderKeysAndTheDeveloperToolsOff) {
  engine::CapturingLogSink log;
  const SDKBundleSettings* settings = SDKBundle::SDKSettings();
  ASSERT_NE(settings, nullptr);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Records().empty()) << log.Records().front().message;
  EXPECT_FALSE(settings->enableDevMode);
  EXPECT_FALSE(settings->enableFPS);
  for (const auto& secret : SDKBundleSettings::SecretVariables()) {
    // A field absent from the asset reads as "?", which is neither empty nor the placeholder, so a
    // renamed field fails too. The failure names the field and not its value.
    std::string shipped = ShippedSettings().value(secret.field, std::string("?"));
    EXPECT_TRUE(shipped.empty() || shipped == "placeholder") << secret.field << " ships a value";
  }
  EXPECT_EQ(TierNames(SDKBundle::GetPlatformAdBehaviorScoreTierConfigs()),
            (std::vector<std::string>{"VeryLow", "Low", "Middle", "High"}));
}

TEST_F(SDKBundleSettingsTest, ScoreDefaultsFillEmptyTierListsAndValuesThatAreNotPositive) {
  // Zero counts as unset for the minimum count, which becomes 6, and -1 for the low-tolerance
  // multiplier, which becomes 1.2. The completed rate differs: its 0 is kept. The iOS list has one
  // tier, so it is not replaced, and that tier's absent multiplier reads as 1.
  UseSettings(
      {{"androidAdBehaviorScoreTierConfigs", nlohmann::json::array()},
       {"livingDaysAdActionRecordMinCount", 0},
       {"lowToleranceCdMultiplier", -1},
       {"highToleranceAdCompletedRate", 0},
       {"adBehaviorFinalMaxCdMultiplier", 0},
       {"iosAdBehaviorScoreTierConfigs", {{{"tierName", "Only"}, {"minScore", 0}, {"maxScore", -1}}}}});

  std::vector<AdBehaviorScoreTierConfig> android = SDKBundle::GetAndroidAdBehaviorScoreTierConfigs();
  // An assertion, since the indexing below needs all four tiers to be there.
  ASSERT_EQ(TierNames(android), (std::vector<std::string>{"VeryLow", "Low", "Middle", "High"}));
  EXPECT_FLOAT_EQ(android[1].cdMultiplier, 2.67f);
  EXPECT_EQ(android[3].maxScore, -1);
  ASSERT_EQ(android[3].stagedMultipliers.size(), 4u);
  EXPECT_EQ(android[3].stagedMultipliers[0].triggerThreshold, 5);
  EXPECT_FLOAT_EQ(android[3].stagedMultipliers[0].cdMultiplier, 2.0f);
  EXPECT_EQ(android[3].stagedMultipliers[3].triggerThreshold, -1);
  EXPECT_EQ(SDKBundle::GetLivingDaysAdActionRecordMinCount(), 6);
  EXPECT_FLOAT_EQ(SDKBundle::GetLowToleranceCdMultiplier(), 1.2f);
  EXPECT_FLOAT_EQ(SDKBundle::GetHighToleranceAdCompletedRate(), 0.0f);
  EXPECT_FLOAT_EQ(SDKBundle::GetAdBehaviorFinalMaxCdMultiplier(), 3.6f);

  std::vector<AdBehaviorScoreTierConfig> ios = SDKBundle::GetIOSAdBehaviorScoreTierConfigs();
  ASSERT_EQ(TierNames(ios), std::vector<std::string>{"Only"});
  EXPECT_FLOAT_EQ(ios[0].cdMultiplier, 1.0f);
}

TEST_F(SDKBundleSettingsTest, KeysComeFromTheEnvironmentWhenTheirVariableIsSet) {
  struct Case {
    const char* variable;
    std::string (*getter)();
  };
  const Case cases[] = {
      {"RW_SDK_AD_MEDIATION_SDK_KEY", &SDKBundle::GetSDKKey},
      {"RW_SDK_ATTRIBUTION_API_KEY", &SDKBundle::GetSingularAPIKey},
      {"RW_SDK_ATTRIBUTION_SECRET_KEY", &SDKBundle::GetSingularSecretkey},
      {"RW_SDK_ATTRIBUTION_DEFAULT_DEV_KEY", &SDKBundle::GetAppsFlyerDevKey},
      {"RW_SDK_AD_QUALITY_KEY", &SDKBundle::GetIronSourceAdQualityKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    // The pass with an empty variable comes first, to show that the later answer is due to the
    // variable and not to the asset.
    setenv(c.variable, "", 1);
    engine::SingletonRegistry::ResetAll();
    std::string shipped = c.getter();
    EXPECT_NE(shipped, "from-environment");

    setenv(c.variable, "from-environment", 1);
    // Without this reset the getter could answer from settings loaded before the variable changed.
    engine::SingletonRegistry::ResetAll();
    EXPECT_EQ(c.getter(), "from-environment");
    // The environment belongs to the process, so a variable left set would reach later tests.
    unsetenv(c.variable);
  }
  setenv("RW_SDK_SHORT_VIDEO_APP_SECRET", " from-environment ", 1);
  engine::SingletonRegistry::ResetAll();
  EXPECT_EQ(SDKBundle::GetAndroidTikTokAppSecret(), "from-environment");
  unsetenv("RW_SDK_SHORT_VIDEO_APP_SECRET");
}

TEST_F(SDKBundleSettingsTest, AKeyNearAFaultInTheAssetIsNeverWrittenToTheLog) {
  const std::string secret = "sk-0123456789abcdef";
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  };
  // Text that does not parse yields no settings; a value of the wrong kind is logged, but the
  // asset still loads.
  const Case cases[] = {
      {"not JSON", "{\"maxSDKKey\": \"" + secret + "\" oops}", false},
      {"cut short", "{\"SingularSecretkey\": \"" + secret, false},
      {"key of the wrong kind", "{\"maxSDKKey\": [\"" + secret + "\"]}", true},
      {"tier list of the wrong kind",
       "{\"androidAdBehaviorScoreTierConfigs\": [{\"tierName\": 7}], \"x\": \"" + secret + "\"}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::CapturingLogSink log;
    UseSettingsText(c.text);
    EXPECT_EQ(SDKBundle::SDKSettings() != nullptr, c.loads);
    // With no record the loop below would check nothing and pass.
    ASSERT_FALSE(log.Records().empty());
    for (const engine::LogRecord& record : log.Records())
      EXPECT_EQ(record.message.find(secret), std::string::npos);
    EXPECT_NE(SDKBundle::GetSDKKey(), secret);
  }
}

TEST_F(SDKBundleSettingsTest, WithoutTheAssetTheGettersAnswerTheDefaultsOfANewOne) {
  UseNoSettings();
  // The pointer is null here, yet the getters below still answer, so a caller of SDKSettings must
  // check its result while a caller of these getters need not.
  EXPECT_EQ(SDKBundle::SDKSettings(), nullptr);
  EXPECT_FALSE(SDKBundle::IsEnableDevMode());
  EXPECT_FLOAT_EQ(SDKBundle::GetInterIntervalTime(), 60.0f);
  EXPECT_FLOAT_EQ(SDKBundle::GetCanvasDesignHeight(), 1334.0f);
  EXPECT_TRUE(SDKBundle::IsEnableInterstitialAsReward());
  EXPECT_EQ(SDKBundle::GetSDKKey(), "");
  EXPECT_EQ(SDKBundle::GetAndroidAdBehaviorScoreTierConfigs().size(), 4u);
}

}  // namespace
}  // namespace rw::test
