/*
 * Caps the frame rate, holds one canvas per window type and puts windows under the matching one.
 * InitCanvas runs from Awake and again from each SortWindow, so the canvases are looked up even
 * for a window sorted before Awake.
 */
#include "framework/UIRootTwoD.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"
#include "framework/Util.h"

namespace rw {

void UIRootTwoD::Awake() {
  // This override replaces the inherited hook, so the check for a second instance happens only
  // through this call.
  SingletonMonoBehavior<UIRootTwoD>::Awake();
  InitCanvas();
}

void UIRootTwoD::InitCanvas() {
  // A display that reports no refresh rate would give a cap of 0 frames per second; the game's
  // own maximum stands in for it.
  int refreshRate = engine::Screen::refreshRate > 0 ? engine::Screen::refreshRate : MaxRate;
  // With MaxRate 60, a 144 Hz display gets 60 and a 50 Hz one gets 50.
  engine::Screen::targetFrameRate = std::min(MaxRate, refreshRate);
  gameObject()->DontDestroyOnLoad();
  if (normalCanvas) return;
  normalCanvas = Util::GetChildControl<engine::Canvas>(gameObject(), "NormalPanel");
  modalCanvas = Util::GetChildControl<engine::Canvas>(gameObject(), "ModalPanel");
  tipCanvas = Util::GetChildControl<engine::Canvas>(gameObject(), "TipsPanel");
  systemCanvas = Util::GetChildControl<engine::Canvas>(gameObject(), "SystemPanel");
}

void UIRootTwoD::SortWindow(engine::Transform* winTransform, WindowType winType) {
  InitCanvas();
  engine::Canvas* canvas = nullptr;
  switch (winType) {
    case WindowType::Normal:
      canvas = normalCanvas.get();
      break;
    case WindowType::Modal:
      canvas = modalCanvas.get();
      break;
    case WindowType::Tips:
      canvas = tipCanvas.get();
      break;
    case WindowType::System:
      canvas = systemCanvas.get();
      break;
  }
  // Without a matching canvas the window stays under its present parent.
  if (canvas && winTransform) winTransform->SetParent(canvas->transform(), false);
}

void UIRootTwoD::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader::Int(fields, "MaxRate", MaxRate);
}

RW_REGISTER_COMPONENT(UIRootTwoD);

}  // namespace rw
