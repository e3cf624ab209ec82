// The SDK bundle's start-up in the running game: the consent, tracking and age-signals gates with
// their watchdog, for every way the consent and age-signals services can answer, and what the ad
// service is told of the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ConsentFormService.h"
#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/consent/AgeSignalsMgr.h"
#include "sdk/consent/ConsentMgr.h"
#include "sdk/core/QVSDKBundleBehaviour.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;
using Quenvar::Bundles::AgeSignalsMgr;
using Quenvar::Bundles::ConsentMgr;
using Quenvar::Bundles::QVSDKBundleBehaviour;

// The gates answer in frame services and routines, so a start may come a few frames after its second.
constexpr double kFrameSlack = 0.2;
constexpr const char* kInitStart = " QVSDKBundle/QVSDKBundle: === 开始SDK核心初始化 ===";
constexpr const char* kForced = " QVSDKBundle/QVSDKBundle: 等待回调超时(60秒)，执行强制初始化";
constexpr const char* kConsentHeard = " QVSDKBundle/QVSDKBundle: 收到GDPR/UMP回调";

class SDKStartUpTest : public ::testing::Test {
 protected:
  void TearDown() override { ServiceSettings::Reset(); }

  // Boots with the consent service answering after `consentSeconds` ("never": not at all) and the
  // age-signals service answering `age` one second after it is asked.
  void Boot(const std::string& consent, double consentSeconds, const std::string& age) {
    game_.reset();
    ServiceSettings::Reset();
    ServiceSettings::Override("consent", {{"answer", consent}, {"answer_seconds", consentSeconds}});
    ServiceSettings::Override("age_signals", {{"answer", age}, {"answer_seconds", 1.0}});
    game_ = std::make_unique<GameHarness>();
  }

  static QVSDKBundleBehaviour& Bundle() { return *QVSDKBundleBehaviour::Instance(); }

  // Plays frame by frame until the SDK initialisation ran, at most `limit` seconds from the boot;
  // the seconds from the boot when it did, or -1.
  double RunUntilInitialised(double limit) {
    while (engine::Time::realtimeSinceStartup < limit) {
      if (Bundle().isInitialized().has_value()) return engine::Time::realtimeSinceStartup;
      game_->Step();
    }
    return Bundle().isInitialized().has_value() ? engine::Time::realtimeSinceStartup : -1;
  }

  int Logged(const std::string& line) const { return game_->log().Count(line); }

  std::unique_ptr<GameHarness> game_;
};

struct StartCase {
  const char* consent;
  double consentSeconds;
  const char* age;
  double initAt;    // seconds from the boot
  bool forced;      // by the watchdog
  bool restricted;  // the age answer restricts the ads
  bool consentToAds;
};

TEST_F(SDKStartUpTest, EveryConsentAndAgeAnswerEndsInOneInitialisationAtItsTime) {
  const StartCase cases[] = {
      // Consent at once, then the age answer a second later, or the 5 s limit without one.
      {"not-required", 0, "adult", 1.0, false, false, true},
      {"not-required", 0, "minor", 1.0, false, true, false},
      {"not-required", 0, "unknown", 1.0, false, false, false},
      {"not-required", 0, "never", 5.0, false, false, false},
      // Consent at 50 s restarts the watchdog, so the age gate gets its own time.
      {"not-required", 50, "adult", 51.0, false, false, true},
      {"not-required", 50, "minor", 51.0, false, true, false},
      {"not-required", 50, "unknown", 51.0, false, false, false},
      {"not-required", 50, "never", 55.0, false, false, false},
      // No consent answer: the watchdog forces the start at 60 s, before any age question.
      {"never", 0, "adult", 60.0, true, false, false},
      {"never", 0, "minor", 60.0, true, false, false},
      {"never", 0, "unknown", 60.0, true, false, false},
      {"never", 0, "never", 60.0, true, false, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(std::string(c.consent) + " at " + std::to_string(c.consentSeconds) + ", age " + c.age);
    Boot(c.consent, c.consentSeconds, c.age);
    double at = RunUntilInitialised(120);
    EXPECT_NEAR(at, c.initAt, kFrameSlack);
    EXPECT_EQ(Bundle().isInitialized(), true);
    game_->RunSeconds(90);
    EXPECT_EQ(Logged(kInitStart), 1);
    EXPECT_EQ(Logged(" QVSDKBundle/QVSDKBundle: === SDK初始化完成 ==="), 1);
    EXPECT_EQ(Logged(kForced), c.forced ? 1 : 0);
    EXPECT_EQ(Logged(kConsentHeard), c.forced ? 0 : 1);
    EXPECT_FALSE(Bundle().watchdogRunning());
    EXPECT_TRUE(Bundle().consentCompleted() && Bundle().attCompleted() && Bundle().ageSignalsCompleted());
    EXPECT_EQ(QVSDKBundleBehaviour::ShouldRestrictAds(), c.restricted);
    EXPECT_EQ(engine::AdMediationService::Instance().hasUserConsent(), c.consentToAds);
    EXPECT_EQ(engine::AdMediationService::Instance().doNotSell(), c.restricted);
    if (!c.forced) {
      const bool timedOut = std::string(c.age) == "never";
      EXPECT_EQ(Logged(" QVSDKBundle/AgeSignalsMgr: Age signals request timed out"), timedOut ? 1 : 0);
      EXPECT_EQ(Logged(" QVSDKBundle/QVSDKBundle: Age Signals检测完成"), 1);
      EXPECT_EQ(
          Logged(std::string(" QVSDKBundle/QVSDKBundle:   - 需要限制: ") + (c.restricted ? "True" : "False")),
          1);
    } else {
      EXPECT_EQ(Logged(" QVSDKBundle/QVSDKBundle: Age Signals检测完成"), 0);
      EXPECT_EQ(Logged(" QVSDKBundle/QVSDKBundle: 超时强制初始化SDK"), 1);
    }
  }
}

TEST_F(SDKStartUpTest, TheWatchdogCountsAloudFromThirtySecondsEveryTen) {
  Boot("never", 0, "adult");
  game_->RunSeconds(59);
  EXPECT_EQ(Logged(" QVSDKBundle/QVSDKBundle: 等待回调中... GDPR: False, ATT: False, AgeSignals: False, "
                   "ATT状态: NotInitialized, 已等待: 30.0秒"),
            1);
  EXPECT_EQ(game_->log().Count("等待回调中..."), 3);
  EXPECT_EQ(Logged(kInitStart), 0);
  game_->RunSeconds(2);
  EXPECT_EQ(Logged(kInitStart), 1);
  EXPECT_EQ(
      Logged(" QVSDKBundle/QVSDKBundle: [UMP_ATT] flow_timeout consentCompleted=False, attCompleted=False, "
             "attState=NotInitialized, continueSdkInit=true"),
      1);
}

TEST_F(SDKStartUpTest, AConsentAnswerAfterTheForcedStartNoLongerReachesIt) {
  Boot("not-required", 70, "adult");
  EXPECT_NEAR(RunUntilInitialised(120), 60.0, kFrameSlack);
  game_->RunSeconds(20);
  EXPECT_TRUE(ConsentMgr::Instance().completionInvoked);
  EXPECT_EQ(Logged(kConsentHeard), 0);
  EXPECT_EQ(Logged(kInitStart), 1);
  EXPECT_EQ(AgeSignalsMgr::Instance().CurrentResult, std::nullopt);
}

TEST_F(SDKStartUpTest, AnAgeAnswerAfterItsLimitIsIgnoredAsOutdated) {
  Boot("not-required", 0, "adult");
  ServiceSettings::Override("age_signals", {{"answer_seconds", 6.0}});
  game_->Restart();
  EXPECT_NEAR(RunUntilInitialised(30), 5.0, kFrameSlack);
  game_->RunSeconds(3);
  EXPECT_EQ(Logged(" QVSDKBundle/AgeSignalsMgr: Ignoring outdated success callback (seq 1 vs 2)"), 1);
  EXPECT_FALSE(AgeSignalsMgr::Instance().CurrentResult.has_value());
  ASSERT_TRUE(AgeSignalsMgr::Instance().LastError.has_value());
  EXPECT_EQ(AgeSignalsMgr::Instance().LastError->errorCode, -200);
  EXPECT_FALSE(engine::AdMediationService::Instance().hasUserConsent());
}

TEST_F(SDKStartUpTest, AMissingAgeLibraryLeavesTheStartToTheWatchdogAfterTheConsentAnswer) {
  Boot("not-required", 2, "adult");
  ServiceSettings::Override("age_signals", {{"available", false}});
  game_->Restart();
  EXPECT_NEAR(RunUntilInitialised(120), 62.0, kFrameSlack);
  EXPECT_EQ(Logged(" QVSDKBundle/AgeSignalsMgr: AgeSignalsMgr not initialized"), 1);
  EXPECT_EQ(Logged(" QVSDKBundle/QVSDKBundle: 强制完成Age Signals流程"), 1);
  EXPECT_EQ(Logged(kInitStart), 1);
}

// A required form waits for the player's tap, and the ad service hears the answer given.
TEST_F(SDKStartUpTest, ARequiredFormIsAnsweredEitherWayAndTheAdsHearTheAnswer) {
  for (bool consent : {true, false}) {
    SCOPED_TRACE(consent ? "consent" : "decline");
    Boot("required", 0.5, "adult");
    game_->RunSeconds(10);
    EXPECT_TRUE(engine::ConsentFormService::Instance().formShown());
    EXPECT_TRUE(ConsentMgr::Instance().IsConsentFormPending);
    EXPECT_EQ(Logged(kInitStart), 0);
    ASSERT_TRUE(game_->Tap(consent ? "ConsentForm/BG/btnConsent" : "ConsentForm/BG/btnDecline"));
    EXPECT_FALSE(engine::ConsentFormService::Instance().formShown());
    EXPECT_EQ(game_->log().Count("[UMP_ATT] consent_form_completed status=Obtained"), 1);
    EXPECT_NEAR(RunUntilInitialised(30), 11.1, kFrameSlack);
    EXPECT_EQ(ConsentMgr::Instance().UserConsent(), consent);
    EXPECT_EQ(engine::AdMediationService::Instance().hasUserConsent(), consent);

    // A returning player is not asked again: the stored answer passes the gate at once.
    game_->Restart();
    EXPECT_TRUE(ConsentMgr::Instance().completionInvoked);
    game_->RunSeconds(3);
    EXPECT_FALSE(engine::ConsentFormService::Instance().formShown());
    EXPECT_EQ(engine::AdMediationService::Instance().hasUserConsent(), consent);
  }
}

TEST_F(SDKStartUpTest, AFailedFormStillEndsTheConsentStep) {
  Boot("required", 0.5, "adult");
  ServiceSettings::Override("consent", {{"form_error", "no network"}});
  game_->Restart();
  EXPECT_NEAR(RunUntilInitialised(30), 2.5, kFrameSlack);
  EXPECT_EQ(game_->log().Count("[UMP_ATT] consent_form_failed message=no network"), 1);
  EXPECT_EQ(game_->log().Count("Failed to gather consent with error: no network"), 1);
  EXPECT_FALSE(engine::AdMediationService::Instance().hasUserConsent());
}

}  // namespace
}  // namespace rw::test
