/*
 * Static helpers that set texts, sprites, transforms, colours and pointer listeners on interface
 * objects. The text setters and SetSprite skip a null target, but the transform, colour and
 * listener helpers dereference theirs unchecked, so callers must pass a live object.
 */
#include "framework/Util.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/LangProxy.h"
#include "framework/LocalAssetMgr.h"
#include "framework/refdata/RefLanguage.h"

namespace rw {

void Util::SetText(engine::Text* text, std::string str) {
  if (!text) return;
  LangProxy* proxy = AddMissingComponent<LangProxy>(text);
  // The proxy keeps the key rather than the looked-up text, which goes only to the text component.
  proxy->langKey = str;
  proxy->isDynamic = true;
  text->text = RefLanguage::GetValue(str, false);
}

void Util::SetTextFormat(engine::Text* text, std::string str, std::vector<engine::FormatArg> objs) {
  if (!text) return;
  LangProxy* proxy = AddMissingComponent<LangProxy>(text);
  proxy->langKey = str;
  // The key and arguments are copied, not moved, because the lookup below still reads them.
  proxy->langValue = objs;
  proxy->isDynamic = true;
  text->text = RefLanguage::GetValueParam(str, objs);
}

void Util::SetText(engine::Text* text, const engine::DateTime& date) {
  // Month and day get no leading zero: 7 March 2024 reads "2024-3-7".
  if (text) text->text = engine::Format("{0}-{1}-{2}", date.Year(), date.Month(), date.Day());
}

// Gives the world position of the middle of a control's rectangle, wherever its pivot lies. The
// centre is first taken into canvas coordinates and then to world space through the root canvas. A
// transform without a rectangle or canvas gives its plain position.
engine::Vector3 Util::GetControlPos(const engine::Transform* control) {
  if (control == nullptr) return engine::Vector3::zero();
  const auto frame = engine::RectTransform::CanvasFrameOf(*control);
  const auto* rect = control->GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
  if (!frame || canvas == nullptr) return control->position();
  const engine::Vector2 centre = frame->toCanvas.Apply(frame->rect.center());
  return canvas->rootCanvas()->transform()->TransformPoint({centre.x, centre.y, 0});
}

void Util::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                     bool setNative) {
  if (!image) return;
  std::shared_ptr<const engine::Sprite> sprite =
      LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
  // A missing sprite is only logged; the steps below still run, so the image loses its former
  // sprite and size instead of keeping a stale one.
  if (!sprite) engine::Log::Error("Sprite is null " + atlasName + "/" + spriteName);
  image->atlas = atlasName;
  image->sprite = spriteName;
  image->loadedSprite = sprite;
  image->spriteSize = sprite ? std::optional<engine::Vector2>(sprite->size()) : std::nullopt;
  // This comes last so that the new sprite and its size are already in place.
  if (setNative) image->SetNativeSize();
}

void Util::SetPosX(engine::Transform* trans, float x) {
  // The local position is written as a whole, so the other two axes are read first and put back.
  engine::Vector3 p = trans->localPosition();
  trans->SetLocalPosition({x, p.y, p.z});
}

void Util::SetPosY(engine::Transform* trans, float y) {
  engine::Vector3 p = trans->localPosition();
  trans->SetLocalPosition({p.x, y, p.z});
}

void Util::SetPosZ(engine::Transform* trans, float z) {
  engine::Vector3 p = trans->localPosition();
  trans->SetLocalPosition({p.x, p.y, z});
}

void Util::SetRotX(engine::GameObject* go, float angle) {
  engine::Vector3 e = go->transform()->localEulerAngles();
  go->transform()->SetLocalEulerAngles({angle, e.y, e.z});
}

void Util::SetRotY(engine::GameObject* go, float angle) {
  engine::Vector3 e = go->transform()->localEulerAngles();
  go->transform()->SetLocalEulerAngles({e.x, angle, e.z});
}

void Util::SetRotZ(engine::GameObject* go, float angle) {
  engine::Vector3 e = go->transform()->localEulerAngles();
  go->transform()->SetLocalEulerAngles({e.x, e.y, angle});
}

void Util::SetScale(engine::Transform* trans, float scale) { trans->SetLocalScale({scale, scale, scale}); }

void Util::SetAlpha(engine::Graphic* graphic, float a) { graphic->color.a = a; }

void Util::SetRGB(engine::Graphic* graphic, engine::Color color) {
  // The alpha of `color` is ignored and the graphic keeps its own, which SetAlpha controls.
  graphic->color = {color.r, color.g, color.b, graphic->color.a};
}

int Util::AddListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType,
                      std::function<void(const engine::PointerEventData&)> action) {
  // The returned number is what RemoveListener needs, together with the same event type, so a
  // caller that wants to unsubscribe has to keep it.
  return eventTrigger->AddListener(eventType, std::move(action));
}

void Util::RemoveListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType,
                          int action) {
  eventTrigger->RemoveListener(eventType, action);
}

}  // namespace rw
