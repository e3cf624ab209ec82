#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rw {

// Static helpers for scene objects and screen controls: child lookup by path, texts in the
// current language that follow language changes, sprites, and small property setters.
class Util {
 public:
  // Shows the text of language key `str` and keeps showing it in the current language.
  static void SetText(engine::Text* text, std::string str);
  // Shows the text of key `str` as a composite format of `objs`, kept current like SetText.
  static void SetTextFormat(engine::Text* text, std::string str, std::vector<engine::FormatArg> objs);
  // Shows the date as year-month-day without leading zeros ("2024-1-5"); no key is kept.
  static void SetText(engine::Text* text, const engine::DateTime& date);

  // The component T (or the Transform, or the GameObject itself) of the descendant reached by the
  // slash path `target`, inactive children included; none when the path or the component is not
  // there.
  template <class T>
  static T* GetChildControl(const engine::Transform* obj, std::string_view target) {
    engine::Transform* found = obj ? obj->Find(target) : nullptr;
    if (!found) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return found->gameObject();
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
      return found;
    } else {
      return found->gameObject()->GetComponent<T>();
    }
  }
  template <class T>
  static T* GetChildControl(const engine::GameObject* obj, std::string_view target) {
    return GetChildControl<T>(obj ? obj->transform() : nullptr, target);
  }

  // The object's component T, added first when it has none.
  template <class T>
  static T* AddMissingComponent(engine::GameObject* go) {
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
  }
  // The same on the object of `comp`; none when `comp` is none.
  template <class T>
  static T* AddMissingComponent(const engine::Component* comp) {
    return comp ? AddMissingComponent<T>(comp->gameObject()) : nullptr;
  }

  // Loads sprite `spriteName` of atlas `atlasName` onto the image; with `setNative` the image takes
  // the sprite's size. A missing sprite is logged and leaves the image without one.
  static void SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                        bool setNative = false);

  // Where a control is drawn in the world: the centre of its rectangle placed by its canvas; its
  // object's own position where it lies on no canvas; the origin for none.
  static engine::Vector3 GetControlPos(const engine::Transform* control);

  static void SetPosX(engine::Transform* trans, float x);
  static void SetPosY(engine::Transform* trans, float y);
  static void SetPosZ(engine::Transform* trans, float z);
  static void SetRotX(engine::GameObject* go, float angle);
  static void SetRotY(engine::GameObject* go, float angle);
  static void SetRotZ(engine::GameObject* go, float angle);
  static void SetScale(engine::Transform* trans, float scale);
  static void SetAlpha(engine::Graphic* graphic, float a);
  // Red, green and blue from `color`; the alpha stays.
  static void SetRGB(engine::Graphic* graphic, engine::Color color);

  // Adds `action` to the trigger's first entry for `eventType` (a new entry when it has none);
  // the id removes it again.
  static int AddListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType,
                         std::function<void(const engine::PointerEventData&)> action);
  // Removes the listener `action` from every entry for `eventType`.
  static void RemoveListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType,
                             int action);
};

}  // namespace rw
