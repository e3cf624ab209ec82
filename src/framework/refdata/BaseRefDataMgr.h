#pragma once

#include "engine/core/Log.h"
#include "framework/LocalAssetMgr.h"
#include "framework/Singleton.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/RefMap.h"

namespace rw {

// Loads configuration tables into their row types' maps.
template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Loads the table of `TValue` into `map`; it is complete when this returns. A missing table is
  // logged and leaves the map as it was.
  template <class TKey, class TValue>
  void LoadGeneric(RefMap<TKey, TValue>& map) {
    engine::Log::Info("LoadTable:<" + TValue::TableName() + "> start ...");
    LocalAssetMgr::Instance().Load_RefData(TValue::TableName(), [&map](const TextAsset* resource) {
      D2TableMgr::LoadByTable(map, D2TableMgr::LoadTable(resource, 2, 3));
    });
  }
};

}  // namespace rw
