#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace rw {

// A message table from ids of type TId to ordered handler lists. Delivery is synchronous, over a
// copy of the list, in registration order; a handler's exception leaves the delivery unhandled.
template <class TId, class K>
class BaseSend : public Singleton<K> {
 public:
  void BaseSendMsg(TId id, const MsgArgs& args) {
    auto it = broadcastTable.find(id);
    if (it == broadcastTable.end()) return;
    std::vector<BroadcastCallBack> handlers = it->second;
    for (const BroadcastCallBack& handler : handlers) handler(args);
  }

  void BaseRegisterMsg(TId id, BroadcastCallBack callback) {
    auto& handlers = broadcastTable[id];
    if (std::find(handlers.begin(), handlers.end(), callback) != handlers.end()) return;
    handlers.push_back(std::move(callback));
  }

  void BaseUnregisterMsg(TId id, const BroadcastCallBack& callback) {
    auto it = broadcastTable.find(id);
    if (it == broadcastTable.end()) return;
    auto found = std::find(it->second.begin(), it->second.end(), callback);
    if (found != it->second.end()) it->second.erase(found);
  }

 protected:
  std::map<TId, std::vector<BroadcastCallBack>> broadcastTable;
};

}  // namespace rw
