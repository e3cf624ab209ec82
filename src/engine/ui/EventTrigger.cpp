/*
 * Keeps callbacks in entries by event type, and Run invokes those of each entry that matches the
 * event just received.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

int EventTrigger::AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> callback) {
  for (Entry& entry : triggers) {
    if (entry.eventID == type) return entry.callback.AddListener(std::move(callback));
  }
  Entry& added = triggers.emplace_back(Entry{type, {}});
  return added.callback.AddListener(std::move(callback));
}

void EventTrigger::RemoveListener(EventTriggerType type, int id) {
  for (Entry& entry : triggers) {
    if (entry.eventID == type) entry.callback.RemoveListener(id);
  }
}

void EventTrigger::Run(EventTriggerType type, const PointerEventData& data) {
  // Entries appended by a callback run from the next event on.
  std::size_t count = triggers.size();
  // Goes by index because appending to a deque invalidates its iterators, though not references to
  // its elements. Several entries of one type run in list order.
  for (std::size_t i = 0; i < count; ++i) {
    if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
  }
}

RW_REGISTER_COMPONENT(EventTrigger);

}  // namespace engine
