// The consent-form service stand-in: consent information updates, the stored consent status and a
// consent form that a person answers on screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/services/PendingAnswers.h"

namespace engine {

class GameObject;

enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus status);

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  // Developer mode: "EEA" makes the player's region one that requires consent.
  std::string debugGeography;
  std::vector<std::string> testDeviceIds;
};

// Its answers come on later frames of the main thread, as the real service raises its events there;
// none is an error, else the error's message.
//
// Behaviour, from the "consent" object of the services' settings:
//   "answer": "required" (the region requires consent; a form is shown until it is answered),
//             "not-required", or "never" (the information update never answers);
//   "answer_seconds": real seconds the update takes (0.5);
//   "update_error": when not empty, the update fails with this message;
//   "form": who answers the form: "person" (one of its two buttons), "consent" or "decline" (by
//           themselves after "form_seconds", 1), or "never";
//   "form_error": when not empty, the form fails to load with this message.
// The status and the answer given on the form are kept in the preference store, as the phone keeps
// them, so a returning player is not asked again.
class ConsentFormService {
 public:
  static constexpr const char* kFormTemplate = "ui/Prefab/ConsentForm";
  static constexpr const char* kStatusKey = "ConsentService_Status";
  static constexpr const char* kConsentGivenKey = "ConsentService_ConsentGiven";
  using Answer = std::function<void(const std::optional<std::string>& error)>;

  static ConsentFormService& Instance();
  ConsentFormService() = default;
  ~ConsentFormService();
  ConsentFormService(const ConsentFormService&) = delete;
  ConsentFormService& operator=(const ConsentFormService&) = delete;

  // Forgets the stored status and answer (developer mode).
  void Reset();
  void InitializeAdLibrary() { adLibraryInitialized_ = true; }
  bool adLibraryInitialized() const { return adLibraryInitialized_; }

  ConsentStatus consentStatus() const;
  // The answer given on the form: true for consent, false for declined; none until one was given.
  std::optional<bool> consentGiven() const;

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Answer answer);
  // Shows the form when the status is Required and answers once it was answered; otherwise answers
  // at once, on the next frame.
  void LoadAndShowConsentFormIfRequired(Answer answer);

  // The form's two buttons; nothing while no form is shown.
  void AnswerForm(bool consent);
  bool formShown() const { return formAnswer_ != nullptr; }

 private:
  void SetStatus(ConsentStatus status);
  void ShowForm(Answer answer);
  void CloseForm();

  PendingAnswers pending_;
  bool adLibraryInitialized_ = false;
  Answer formAnswer_;
  Ref<GameObject> form_;
};

}  // namespace engine
