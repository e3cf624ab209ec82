/*
 * Walks a player through consent: an information update settles the stored status, and a status of
 * Required then lets the form be shown, whose answer moves it to Obtained. Status and answer live
 * in PlayerPrefs and are read back on each query, while the open form and its waiting callback are
 * held in the object. Call the update before asking for the form, since the form step acts on
 * whatever status is stored.
 */
#include "engine/services/ConsentFormService.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr const char* kService = "consent";

// A negative setting counts as unset: -2 for answer_seconds gives 0.5.
double Seconds(const char* field, double fallback) {
  double seconds = ServiceSettings::Number(kService, field, fallback);
  return seconds < 0 ? fallback : seconds;
}

}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
    case ConsentStatus::Unknown:
      break;
  }
  return "Unknown";
}

ConsentFormService& ConsentFormService::Instance() {
  return PlainSingletonStorage<ConsentFormService>::Get();
}

ConsentFormService::~ConsentFormService() { CloseForm(); }

void ConsentFormService::Reset() {
  PlayerPrefs::DeleteKey(kStatusKey);
  PlayerPrefs::DeleteKey(kConsentGivenKey);
}

ConsentStatus ConsentFormService::consentStatus() const {
  int stored = PlayerPrefs::GetInt(kStatusKey, 0);
  // The store may hold any int; 7 or -1 reads as Unknown instead of being cast to a value with no
  // enumerator.
  if (stored < 0 || stored > static_cast<int>(ConsentStatus::Obtained)) return ConsentStatus::Unknown;
  return static_cast<ConsentStatus>(stored);
}

std::optional<bool> ConsentFormService::consentGiven() const {
  // The answer key can outlast the status, for instance after an update set NotRequired, so the
  // key alone is not enough.
  if (consentStatus() != ConsentStatus::Obtained || !PlayerPrefs::HasKey(kConsentGivenKey))
    return std::nullopt;
  return PlayerPrefs::GetInt(kConsentGivenKey, 0) == 1;
}

void ConsentFormService::SetStatus(ConsentStatus status) {
  PlayerPrefs::SetInt(kStatusKey, static_cast<int>(status));
}

void ConsentFormService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Answer answer) {
  const std::string region = ServiceSettings::String(kService, "answer", "not-required");
  if (region == "never") return;
  const bool required = region == "required" || parameters.debugGeography == "EEA";
  std::string error = ServiceSettings::String(kService, "update_error", "");
  pending_.After(Seconds("answer_seconds", 0.5), [this, required, error, answer = std::move(answer)] {
    // A failed update leaves the stored status untouched.
    if (!error.empty()) {
      answer(error);
      return;
    }
    // When consent is required, Obtained survives only together with a stored answer; without one
    // it falls back to Required, so the form can be shown again.
    if (!required) {
      SetStatus(ConsentStatus::NotRequired);
    } else if (consentStatus() != ConsentStatus::Obtained || !consentGiven().has_value()) {
      SetStatus(ConsentStatus::Required);
    }
    answer(std::nullopt);
  });
}

void ConsentFormService::LoadAndShowConsentFormIfRequired(Answer answer) {
  // Unknown, NotRequired and Obtained all go on without a form or an error.
  if (consentStatus() != ConsentStatus::Required) {
    pending_.After(0, [answer = std::move(answer)] { answer(std::nullopt); });
    return;
  }
  std::string error = ServiceSettings::String(kService, "form_error", "");
  if (!error.empty()) {
    pending_.After(Seconds("form_seconds", 1), [error, answer = std::move(answer)] { answer(error); });
    return;
  }
  ShowForm(std::move(answer));
}

void ConsentFormService::ShowForm(Answer answer) {
  CloseForm();
  auto source = Resources::LoadTemplate(kFormTemplate);
  if (!source) {
    Log::Warning(std::string("Consent service: no form template ") + kFormTemplate);
    // The status stays Required, so a later call tries the form again.
    pending_.After(
        0, [answer = std::move(answer)] { answer(std::string("the consent form could not be loaded")); });
    return;
  }
  GameObject* form = Instantiate(*source);
  form->SetName("ConsentForm");
  form->DontDestroyOnLoad();
  form_ = form;
  formAnswer_ = std::move(answer);
  for (const auto& [path, answerOfButton] :
       {std::pair{"BG/btnConsent", true}, std::pair{"BG/btnDecline", false}}) {
    Transform* child = form->transform()->Find(path);
    Button* button = child ? child->gameObject()->GetComponent<Button>() : nullptr;
    if (button) button->onClick.AddListener([this, consent = answerOfButton] { AnswerForm(consent); });
  }
  const std::string who = ServiceSettings::String(kService, "form", "person");
  // With any other text nothing is scheduled, and the form waits for a button.
  if (who == "consent" || who == "decline") {
    pending_.After(Seconds("form_seconds", 1), [this, consent = who == "consent"] { AnswerForm(consent); });
  }
}

void ConsentFormService::AnswerForm(bool consent) {
  // A button press and the timed answer can both arrive; the first one clears the callback, so the
  // second stops here.
  if (!formAnswer_) return;
  // Moved out and cleared before it is called, so formShown() is already false and the callback
  // may open another form. A moved-from function is not sure to be empty, hence the explicit
  // nullptr.
  Answer answer = std::move(formAnswer_);
  formAnswer_ = nullptr;
  PlayerPrefs::SetInt(kConsentGivenKey, consent ? 1 : 0);
  SetStatus(ConsentStatus::Obtained);
  CloseForm();
  answer(std::nullopt);
}

void ConsentFormService::CloseForm() {
  if (GameObject* form = form_.get()) GameObject::Destroy(form);
  form_ = Ref<GameObject>();
}

}  // namespace engine
