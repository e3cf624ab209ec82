// The privacy-consent step of the SDK start-up over the consent-form service.
#pragma once

#include <optional>
#include <string>

#include "engine/services/ConsentFormService.h"
#include "sdk/core/QVNotification.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Bundles {

enum class ATTConsentDecision : int { Pending = 0, RequestATT = 1, ExplicitlyDenied = 2 };

// Refreshes the consent information, shows the form when the service says one is required, and
// reports once through ConsentCallBackEvent that the step is over, whatever its outcome. It also
// records the tracking decision, which on this platform is left to the tracking component. Its
// messages go to the platform log directly.
class ConsentMgr : public Internal::Singleton<ConsentMgr> {
 public:
  QVNotification ConsentCallBackEvent;

  bool completionInvoked = false;
  bool isFlowAbandoned = false;
  ATTConsentDecision ATTDecision = ATTConsentDecision::Pending;
  std::string ATTDecisionReason = "not_evaluated";
  bool CanEnableAdvertiserTracking = false;
  bool IsConsentUpdateCompleted = false;
  bool IsConsentFormPending = false;

  bool ShouldRequestATT() const { return ATTDecision == ATTConsentDecision::RequestATT; }
  bool IsExplicitlyDenied() const { return ATTDecision == ATTConsentDecision::ExplicitlyDenied; }
  bool ShouldDeferATTForConsentForm() const;
  bool CanRequestAds() const;
  // What the ad service is told of the player's consent: true where the player's region needs
  // none or the player consented on the form, false when the player declined, none while the
  // service has no answer.
  std::optional<bool> UserConsent() const;

  void Init();
  void ConsentCallBack();
  void AbandonPendingConsentFlow(const std::string& reason);

 private:
  static engine::ConsentFormService& Service() { return engine::ConsentFormService::Instance(); }
  static bool IsShowTime();
  void GatherConsent();
  void OnConsentInfoUpdated(const std::optional<std::string>& error);
  void OnConsentFormAnswered(const std::optional<std::string>& error);
  void OnConsentComplete(const std::optional<std::string>& error);
};

}  // namespace Quenvar::Bundles
