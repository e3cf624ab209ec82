#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace rw {

// A message table from ids of type TId to ordered handler lists. Delivery is synchronous, in
// registration order, over the list as it stood when the send began: a handler may register or
// unregister handlers of the same id while it runs without changing that delivery. A handler's
// exception leaves the delivery unhandled.
template <class TId, class K>
class BaseSend : public Singleton<K> {
 public:
  void BaseSendMsg(TId id, const MsgArgs& args) {
    auto it = broadcastTable.find(id);
    if (it == broadcastTable.end() || !it->second) return;
    // A registration replaces the list rather than changing it, so holding the list is the copy;
    // sending allocates nothing.
    const std::shared_ptr<const Handlers> handlers = it->second;
    for (const BroadcastCallBack& handler : *handlers) handler(args);
  }

  void BaseRegisterMsg(TId id, BroadcastCallBack callback) {
    std::shared_ptr<const Handlers>& handlers = broadcastTable[id];
    if (handlers && std::find(handlers->begin(), handlers->end(), callback) != handlers->end()) return;
    auto next = handlers ? std::make_shared<Handlers>(*handlers) : std::make_shared<Handlers>();
    next->push_back(std::move(callback));
    handlers = std::move(next);
  }

  void BaseUnregisterMsg(TId id, const BroadcastCallBack& callback) {
    auto it = broadcastTable.find(id);
    if (it == broadcastTable.end() || !it->second) return;
    const Handlers& handlers = *it->second;
    auto found = std::find(handlers.begin(), handlers.end(), callback);
    if (found == handlers.end()) return;
    auto next = std::make_shared<Handlers>(handlers);
    next->erase(next->begin() + (found - handlers.begin()));
    it->second = next->empty() ? nullptr : std::move(next);
  }

 private:
  using Handlers = std::vector<BroadcastCallBack>;
  // Never empty when set; replaced whole on every change.
  std::map<TId, std::shared_ptr<const Handlers>> broadcastTable;
};

}  // namespace rw
