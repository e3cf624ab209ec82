#pragma once

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/LocalAssetMgr.h"
#include "framework/Singleton.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/RefMap.h"

namespace rw {

// Loads configuration tables into their row types' maps.
template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Table loads started and not yet completed.
  static inline int pendings = 0;

  // Loads the table of `TValue` into `map`; it is complete when this returns. A missing table is
  // logged and leaves the map as it was.
  template <class TKey, class TValue>
  void LoadGeneric(RefMap<TKey, TValue>& map) {
    engine::Log::Info("LoadTable:<" + TValue::TableName() + "> start ...");
    StartLoad(map);
  }

  // The same load as a frame-spanning routine, without the start log: it ends in the first frame
  // in which no table load is pending any more.
  template <class TKey, class TValue>
  engine::Routine Co_LoadGeneric(RefMap<TKey, TValue>& map) {
    StartLoad(map);
    while (pendings > 0) co_await engine::WaitForFrame{};
  }

 private:
  template <class TKey, class TValue>
  void StartLoad(RefMap<TKey, TValue>& map) {
    ++pendings;
    LocalAssetMgr::Instance().Load_RefData(TValue::TableName(), [&map](const TextAsset* resource) {
      if (D2TableMgr::LoadByTable(map, D2TableMgr::LoadTable(resource, 2, 3))) --pendings;
    });
  }
};

}  // namespace rw
