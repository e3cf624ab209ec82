#pragma once

#include <deque>
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Passes pointer events on to callbacks, one list of callbacks per entry. It takes every pointer
// event whatever entries it has, so a trigger hides the handlers above it from the pointer.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID;
    UIEvent<const PointerEventData&> callback;
  };

  // A deque, so entries stay in place while their callbacks add entries.
  std::deque<Entry> triggers;

  // Adds the callback to the first entry for `type`, appending an entry when there is none; the
  // id removes it again.
  int AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> callback);
  // Removes the callback with that id from every entry for `type`.
  void RemoveListener(EventTriggerType type, int id);

  void OnPointerDown(const PointerEventData& data) override { Run(EventTriggerType::PointerDown, data); }
  void OnPointerUp(const PointerEventData& data) override { Run(EventTriggerType::PointerUp, data); }
  void OnPointerClick(const PointerEventData& data) override { Run(EventTriggerType::PointerClick, data); }
  void OnBeginDrag(const PointerEventData& data) override { Run(EventTriggerType::BeginDrag, data); }
  void OnDrag(const PointerEventData& data) override { Run(EventTriggerType::Drag, data); }
  void OnEndDrag(const PointerEventData& data) override { Run(EventTriggerType::EndDrag, data); }

 private:
  void Run(EventTriggerType type, const PointerEventData& data);
};

}  // namespace engine
