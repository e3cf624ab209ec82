// The consent step over the consent-form service stand-in, outside the game: stored answers,
// developer mode, the date the forms start from, and an abandoned flow.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/services/ConsentFormService.h"
#include "engine/services/ServiceSettings.h"
#include "sdk/SettingsFixture.h"
#include "sdk/consent/ConsentMgr.h"

namespace rw::test {
namespace {

using engine::ConsentFormService;
using engine::ConsentStatus;
using engine::PlayerPrefs;
using Quenvar::Bundles::ConsentMgr;

// 2026-12-18 10:00 UTC.
constexpr int64_t kToday = int64_t{1797588000} * 1000000;

// Runs the consent step on a bare scene with a fake clock, so a test controls the date, the stored
// answer and the passing frames. The order matters: settings, clock and stored answer first, then
// Init, then RunSeconds to let the service's delayed answers arrive.
class ConsentMgrTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    engine::ServiceSettings::Reset();
    engine::Time::Reset();
    UseClock(kToday);
  }
  void TearDown() override {
    // The scene goes before the settings are reset and the base fixture is taken down, so nothing
    // in it outlives what it was started with.
    engine::Scene::DestroyCurrent();
    engine::ServiceSettings::Reset();
    SettingsFixture::TearDown();
  }
  static void UseClock(int64_t utcMicroseconds) {
    engine::Clock::Set(std::make_shared<engine::FakeClock>(utcMicroseconds));
  }
  // Starts the step and counts its notifications.
  void Init() {
    // Added before Init because the step can end inside that call, as it does with a stored
    // answer.
    ConsentMgr::Instance().ConsentCallBackEvent.Add([this] { ++notified_; });
    ConsentMgr::Instance().Init();
  }
  // Steps 60 frames per second without real waiting, so a delayed answer comes in a fixed frame.
  static void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine::Scene::Current().Step(1.0f / 60);
  }
  // Writes the preferences as if the player had answered in an earlier run. It has to come before
  // Init.
  static void Answered(bool consent) {
    PlayerPrefs::SetInt(ConsentFormService::kStatusKey, static_cast<int>(ConsentStatus::Obtained));
    PlayerPrefs::SetInt(ConsentFormService::kConsentGivenKey, consent ? 1 : 0);
  }

  engine::CapturingLogSink log_;
  int notified_ = 0;
};

TEST_F(ConsentMgrTest, AStoredAnswerPassesAtOnceAndTheLaterUpdateDoesNotRaiseAgain) {
  engine::ServiceSettings::Override("consent", {{"answer", "required"}});
  Answered(false);
  Init();
  EXPECT_TRUE(ConsentFormService::Instance().adLibraryInitialized());
  // Raised inside Init, before any frame has run. The update is still under way, which is why it
  // is not yet marked as completed.
  EXPECT_EQ(notified_, 1);
  EXPECT_FALSE(ConsentMgr::Instance().IsConsentUpdateCompleted);
  RunSeconds(2);
  EXPECT_TRUE(ConsentMgr::Instance().IsConsentUpdateCompleted);
  EXPECT_EQ(notified_, 1);
  EXPECT_TRUE(log_.Contains("[UMP_ATT] consent_update_succeeded status=Obtained"));
  EXPECT_FALSE(ConsentFormService::Instance().formShown());
  // UserConsent has three states: true, false and no answer. This must be a stored refusal, not an
  // empty value, and a refusal still lets ads be requested.
  EXPECT_EQ(ConsentMgr::Instance().UserConsent(), false);
  EXPECT_TRUE(ConsentMgr::Instance().CanRequestAds());
}

TEST_F(ConsentMgrTest, DeveloperModeForgetsTheStoredAnswerAndAsksAsInTheEEA) {
  UseSettings({{"enableDevMode", true}});
  // The form the service shows, beside the changed settings.
  std::ifstream form(std::string(RW_TEST_DATA_DIR) + "/" + ConsentFormService::kFormTemplate + ".json");
  data_.Write(std::string(ConsentFormService::kFormTemplate) + ".json",
              std::string(std::istreambuf_iterator<char>(form), {}));
  // The service is told that no consent is needed, and an answer is stored as well. Either would
  // normally spare the player the form, so its showing is due to developer mode.
  engine::ServiceSettings::Override("consent", {{"answer", "not-required"}});
  Answered(true);
  Init();
  EXPECT_TRUE(log_.Contains("[UMP_ATT] flow_start platform=Android, devMode=True, mode=legacy_independent"));
  EXPECT_TRUE(log_.Contains("[UMP_ATT] dev_mode_consent_reset"));
  // The stored answer no longer ends the step; the notification waits for the form.
  EXPECT_EQ(notified_, 0);
  RunSeconds(2);
  EXPECT_TRUE(ConsentFormService::Instance().formShown());
  EXPECT_TRUE(ConsentMgr::Instance().ShouldDeferATTForConsentForm());
  EXPECT_EQ(ConsentMgr::Instance().UserConsent(), std::nullopt);
  // No frame runs after this, so the notification and the new answer must come within the call.
  ConsentFormService::Instance().AnswerForm(true);
  EXPECT_EQ(notified_, 1);
  EXPECT_EQ(ConsentMgr::Instance().UserConsent(), true);
  EXPECT_EQ(ConsentMgr::Instance().ATTDecisionReason, "legacy_independent");
}

TEST_F(ConsentMgrTest, BeforeTheFormsBeginNothingIsAskedAndTheStepEndsAtOnce) {
  // The value is made 64-bit before the multiplication; as a plain int the product would overflow.
  UseClock(int64_t{1705100000} * 1000000);  // 2024-01-12 22:53 UTC
  engine::ServiceSettings::Override("consent", {{"answer", "required"}});
  Init();
  EXPECT_EQ(notified_, 1);
  EXPECT_TRUE(log_.Contains("Not yet time to gather consent"));
  // Gives an update time to arrive, to show that none was started, although the service would
  // require consent.
  RunSeconds(2);
  EXPECT_FALSE(ConsentMgr::Instance().IsConsentUpdateCompleted);
  EXPECT_FALSE(ConsentFormService::Instance().formShown());
  EXPECT_EQ(ConsentMgr::Instance().UserConsent(), std::nullopt);
}

TEST_F(ConsentMgrTest, AnAbandonedFlowIgnoresItsLateAnswers) {
  // One second of delay keeps the update pending when the flow is abandoned right after Init.
  engine::ServiceSettings::Override("consent", {{"answer", "required"}, {"answer_seconds", 1.0}});
  Init();
  ConsentMgr::Instance().AbandonPendingConsentFlow("timeout");
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "[UMP_ATT] consent_flow_abandoned reason=timeout"));
  RunSeconds(2);
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "[UMP_ATT] late_consent_update ignored=true"));
  EXPECT_FALSE(ConsentFormService::Instance().formShown());
  // Neither giving up nor the late answer notifies anyone, so whoever abandons the flow has to
  // carry on without the callback.
  EXPECT_EQ(notified_, 0);
  // Nothing is pending any more, so a second call does nothing and logs no reason.
  ConsentMgr::Instance().AbandonPendingConsentFlow("again");
  EXPECT_FALSE(log_.Contains("reason=again"));
}

TEST_F(ConsentMgrTest, AFailedUpdateStillEndsTheStepOnce) {
  engine::ServiceSettings::Override("consent", {{"answer", "required"}, {"update_error", "offline"}});
  Init();
  RunSeconds(2);
  // A failure ends the step with the same single notification as a success, so the caller is not
  // left waiting. With no answer stored, ads may not be requested.
  EXPECT_EQ(notified_, 1);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[UMP_ATT] consent_update_failed message=offline"));
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Failed to gather consent with error: offline"));
  EXPECT_FALSE(ConsentMgr::Instance().CanRequestAds());
}

}  // namespace
}  // namespace rw::test
