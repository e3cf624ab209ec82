// The in-world panel of one service station of a lock world.
#pragma once

#include "ui/DynamoUI.h"

namespace rw {

class ServiceItemInfo;

// The generator panel's twin over a service station, on the same template and paths: the price
// panel while the station waits to be bought, then the money waiting, the countdown and the
// collect button. It has no title.
class ServiceUI : public DynamoUI {
 public:
  ServiceUI() : DynamoUI(false) {}

  void SetData(engine::GameObject* _itemGO, ServiceItemInfo* _info);
};

}  // namespace rw
