/*
 * Puts the playing ad on screen from a template and sends its button clicks back to the service.
 * The constructor finds the parts by path and wires them, Refresh rewrites the countdown, and the
 * destructor removes the object. A missing template or part is tolerated.
 */
#include "engine/services/AdOverlay.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/services/AdMediationService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Gives null when either the path or the component is missing, so callers test the result.
template <class T>
T* Child(GameObject* root, const char* path) {
  Transform* child = root->transform()->Find(path);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

AdOverlay::AdOverlay(AdMediationService& service) {
  auto source = Resources::LoadTemplate(kTemplate);
  if (!source) {
    Log::Warning(std::string("Ad service: no overlay template ") + kTemplate + ", the ad plays unseen");
    return;
  }
  GameObject* root = Instantiate(*source);
  root->DontDestroyOnLoad();
  root_ = root;
  time_ = Child<Text>(root, "BG/txtTime");
  if (Text* title = Child<Text>(root, "BG/txtAd")) {
    auto ad = service.ShowingAd();
    title->text = std::string(ad && ad->format == AdFormat::Rewarded ? "Rewarded ad" : "Interstitial ad") +
                  (ad ? " · " + ad->networkName : std::string());
  }
  if (Button* close = Child<Button>(root, "BG/btnClose")) {
    // The listener holds the service by reference, so the service must outlive the button.
    close->onClick.AddListener([&service] { service.CloseShowingAd(); });
  }
  if (Button* body = Child<Button>(root, "BG")) {
    body->onClick.AddListener([&service] { service.ClickShowingAd(); });
  }
}

AdOverlay::~AdOverlay() {
  if (GameObject* root = root_.get()) GameObject::Destroy(root);
}

// Rounds up, so 4.2 seconds left reads "5 s", and the text is rewritten only when the whole second
// changes.
void AdOverlay::Refresh(float secondsLeft) {
  const int seconds = static_cast<int>(std::ceil(secondsLeft));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  if (Text* time = time_.get()) time->text = std::to_string(seconds) + " s";
}

}  // namespace engine
