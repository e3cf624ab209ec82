#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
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
    if (it == broadcastTable.end() || it->second.empty()) return;
    // The copy goes into a list kept for this depth of nested sends, so that sending allocates
    // nothing once the lists have grown.
    if (depth == copies.size()) copies.emplace_back();
    std::vector<BroadcastCallBack>& handlers = copies[depth];
    handlers = it->second;
    ++depth;
    struct Leave {
      std::vector<BroadcastCallBack>& handlers;
      std::size_t& depth;
      ~Leave() {
        handlers.clear();
        --depth;
      }
    } leave{handlers, depth};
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

 private:
  // Handler lists being delivered, one per nested send; a deque, so a deeper send leaves the
  // outer lists where they are.
  std::deque<std::vector<BroadcastCallBack>> copies;
  std::size_t depth = 0;
};

}  // namespace rw
