/*
 * Runs the consent step as a chain of service callbacks: Init clears the state, the information
 * update follows, then the form if one is still needed, and the outcomes meet in
 * OnConsentComplete. ConsentCallBack raises the event, with completionInvoked holding it to one
 * raise per Init. isFlowAbandoned makes answers that come too late end in a log line. Listeners
 * have to be added before Init, because the event can be raised while Init is still running.
 */
#include "sdk/consent/ConsentMgr.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Bundles {
namespace {

using engine::ConsentStatus;

// The developer-mode test devices of the consent service's debug settings.
constexpr const char* kTestDeviceHash = "4FE2FB34A3A35F3AAF1FEDAF6E60DE53";
constexpr const char* kTestDeviceGuid = "5b2e8c1d-3f4a-4e6b-9c7d-1a2b3c4d5e6f";

// Consent forms are shown from this UTC date on.
const engine::DateTime kShowFrom(2024, 1, 14);

// Both statuses mean that nothing more has to be asked. Obtained says only that the player
// answered, not that the answer was yes; UserConsent tells the two apart.
bool Passes(ConsentStatus status) {
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

bool ConsentMgr::ShouldDeferATTForConsentForm() const {
  // Both conditions are needed: the flag alone stays set until the form's callback comes, while
  // the status may already have moved on from Required.
  return IsConsentFormPending && Service().consentStatus() == ConsentStatus::Required;
}

bool ConsentMgr::CanRequestAds() const { return Passes(Service().consentStatus()); }

std::optional<bool> ConsentMgr::UserConsent() const {
  switch (Service().consentStatus()) {
    case ConsentStatus::NotRequired:
      return true;
    case ConsentStatus::Obtained:
      return Service().consentGiven();
    case ConsentStatus::Unknown:
    case ConsentStatus::Required:
      break;
  }
  return std::nullopt;
}

void ConsentMgr::Init() {
  // Clearing both latches here lets a second Init raise the event again and accept answers after
  // an abandoned run.
  completionInvoked = false;
  isFlowAbandoned = false;
  ATTDecision = ATTConsentDecision::Pending;
  ATTDecisionReason = "not_evaluated";
  CanEnableAdvertiserTracking = false;
  IsConsentUpdateCompleted = false;
  IsConsentFormPending = false;
  const bool devMode = SDKBundle::IsEnableDevMode();
  engine::Log::Info(std::string("[UMP_ATT] flow_start platform=Android, devMode=") + Flag(devMode) +
                    ", mode=legacy_independent");
  if (devMode) {
    // The reset comes before the status is first read below, so a development build does not pass
    // on an answer kept from an earlier run.
    Service().Reset();
    engine::Log::Info("[UMP_ATT] dev_mode_consent_reset");
  }
  Service().InitializeAdLibrary();
  // A status that already passes ends the step at once. The refresh below still runs, but its own
  // completion finds completionInvoked set and raises nothing.
  if (Passes(Service().consentStatus())) ConsentCallBack();
  if (IsShowTime()) {
    engine::Log::Info("Time to gather consent");
    GatherConsent();
  } else {
    engine::Log::Info("Not yet time to gather consent");
    OnConsentComplete(std::nullopt);
  }
}

bool ConsentMgr::IsShowTime() {
  if (SDKBundle::IsEnableDevMode()) return true;
  // Date() drops the time of day, so whole UTC days are compared and the first day counts from its
  // midnight.
  return engine::Clock::UtcNow().Date().Ticks() >= kShowFrom.Ticks();
}

void ConsentMgr::GatherConsent() {
  engine::Log::Info("Consent is being gathered");
  engine::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  if (SDKBundle::IsEnableDevMode()) {
    parameters.debugGeography = "EEA";
    parameters.testDeviceIds = {kTestDeviceHash, kTestDeviceGuid};
  }
  // The callback captures this, so the manager has to be alive when the service answers.
  Service().RequestConsentInfoUpdate(
      parameters, [this](const std::optional<std::string>& error) { OnConsentInfoUpdated(error); });
}

void ConsentMgr::OnConsentInfoUpdated(const std::optional<std::string>& error) {
  // Set ahead of the checks, so it records that an answer came, even a late or failed one.
  IsConsentUpdateCompleted = true;
  if (isFlowAbandoned) {
    engine::Log::Warning("[UMP_ATT] late_consent_update ignored=true");
    return;
  }
  if (error) {
    engine::Log::Error("[UMP_ATT] consent_update_failed message=" + *error);
    OnConsentComplete(error);
    return;
  }
  const ConsentStatus status = Service().consentStatus();
  engine::Log::Info(std::string("[UMP_ATT] consent_update_succeeded status=") +
                    engine::ConsentStatusName(status));
  if (Passes(status)) {
    OnConsentComplete(std::nullopt);
    return;
  }
  // Set before the service call: if the form's answer came during the call, setting it afterwards
  // would leave the flag on for good.
  IsConsentFormPending = true;
  Service().LoadAndShowConsentFormIfRequired(
      [this](const std::optional<std::string>& formError) { OnConsentFormAnswered(formError); });
}

void ConsentMgr::OnConsentFormAnswered(const std::optional<std::string>& error) {
  IsConsentFormPending = false;
  if (isFlowAbandoned) {
    engine::Log::Warning("[UMP_ATT] late_consent_form_callback ignored=true");
    return;
  }
  if (error) {
    engine::Log::Error("[UMP_ATT] consent_form_failed message=" + *error);
    OnConsentComplete(error);
    return;
  }
  engine::Log::Info(std::string("[UMP_ATT] consent_form_completed status=") +
                    engine::ConsentStatusName(Service().consentStatus()));
  OnConsentComplete(std::nullopt);
}

// An error changes only what is logged. The event is raised either way, so start-up goes on after
// a failed update or form.
void ConsentMgr::OnConsentComplete(const std::optional<std::string>& error) {
  if (isFlowAbandoned) {
    engine::Log::Warning("[UMP_ATT] late_consent_completion ignored=true");
    return;
  }
  const char* status = engine::ConsentStatusName(Service().consentStatus());
  ATTDecision = ATTConsentDecision::Pending;
  ATTDecisionReason = "legacy_independent";
  CanEnableAdvertiserTracking = false;
  engine::Log::Info(std::string("[UMP_ATT] att_decision mode=legacy_independent, consentStatus=") + status +
                    ", delegatedToTracking=true");
  if (error) {
    engine::Log::Error("Failed to gather consent with error: " + *error);
  } else {
    engine::Log::Info(std::string("Consent updated, status: ") + status);
  }
  ConsentCallBack();
}

void ConsentMgr::ConsentCallBack() {
  if (completionInvoked) return;
  // The latch is set before the raise, so a listener that leads back here cannot raise the event a
  // second time.
  completionInvoked = true;
  ConsentCallBackEvent.Raise();
}

void ConsentMgr::AbandonPendingConsentFlow(const std::string& reason) {
  // Does nothing once the step has completed. Abandoning raises no event, so the caller has to
  // carry on by itself; only another Init lifts the state.
  if (completionInvoked || isFlowAbandoned) return;
  isFlowAbandoned = true;
  IsConsentFormPending = false;
  engine::Log::Warning("[UMP_ATT] consent_flow_abandoned reason=" + reason);
}

}  // namespace Quenvar::Bundles
