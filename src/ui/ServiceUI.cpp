/*
 * Passes the station's panel and info straight to the DynamoUI base.
 */
#include "ui/ServiceUI.h"

#include "facilities/lock/ServiceItemInfo.h"

namespace rw {

void ServiceUI::SetData(engine::GameObject* _itemGO, ServiceItemInfo* _info) {
  DynamoUI::SetData(_itemGO, _info);
}

}  // namespace rw
