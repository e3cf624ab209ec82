// The shape shared by the managers that keep one upgrade list per world.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/Send.h"
#include "framework/Singleton.h"
#include "world/WorldMgr.h"

namespace rw {

// Keeps, for every world id of the world list, one `Item` per row of the table `Row`, in table
// order. An item is made with (world id, row) and reads its saved values; lists already built keep
// their items, so a new round (IncreaseWorld) only adds the new worlds and the world reset
// (ResetFinishInit, after `Reset` wrote the reset values and emptied the map) builds every list anew.
template <class Derived, class Item, class Row>
class UpgradeListMgr : public Singleton<Derived> {
 public:
  using List = std::vector<std::unique_ptr<Item>>;

  void Init() {
    InitDic();
    InitMsg();
  }

  void InitDic() {
    for (const auto& world : WorldMgr::Instance().InfoDic()) {
      if (infoDic.contains(world->worldIndex)) continue;
      List& list = infoDic[world->worldIndex];
      for (const auto& entry : Row::cacheMap())
        list.push_back(std::make_unique<Item>(world->worldIndex, *entry.row));
    }
  }

  void InitMsg() {
    Send::RegisterMsg(SendType::IncreaseWorld, BroadcastCallBack::Of<&UpgradeListMgr::OnIncreaseWorld>(this));
    Send::RegisterMsg(SendType::ResetFinishInit,
                      BroadcastCallBack::Of<&UpgradeListMgr::OnResetFinishInit>(this));
  }

  void ClearMsg() {
    Send::UnregisterMsg(SendType::IncreaseWorld,
                        BroadcastCallBack::Of<&UpgradeListMgr::OnIncreaseWorld>(this));
    Send::UnregisterMsg(SendType::ResetFinishInit,
                        BroadcastCallBack::Of<&UpgradeListMgr::OnResetFinishInit>(this));
  }

  void Clear() { ClearMsg(); }

  // The items of one world; empty for a world id the map does not hold.
  std::vector<Item*> GetList(int worldIndex) const {
    std::vector<Item*> items;
    auto it = infoDic.find(worldIndex);
    if (it == infoDic.end()) return items;
    for (const auto& item : it->second) items.push_back(item.get());
    return items;
  }

  std::vector<Item*> GetCurList() const { return GetList(WorldMgr::Instance().CurWorldID()); }

  // The first item of that world whose row has that type, or nullptr.
  template <class Type>
  Item* GetItem(int worldIndex, Type type) const {
    for (Item* item : GetList(worldIndex)) {
      if (item->Type() == type) return item;
    }
    return nullptr;
  }

  // The value of the first item of that type in that world's list; 0 when there is none.
  template <class Type>
  double GetValue(int worldIndex, Type type) const {
    const Item* item = GetItem(worldIndex, type);
    return item != nullptr ? item->GetValue() : 0;
  }

  // The world reset: every item of every world writes its reset value, then the map is emptied.
  void Reset() {
    for (auto& [worldIndex, list] : infoDic) {
      for (auto& item : list) item->Reset();
    }
    infoDic.clear();
  }

  std::map<int, List> infoDic;

 private:
  void OnIncreaseWorld(const MsgArgs&) { InitDic(); }
  void OnResetFinishInit(const MsgArgs&) { InitDic(); }
};

}  // namespace rw
