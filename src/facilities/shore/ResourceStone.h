#pragma once

#include "facilities/shore/ResourceProxy.h"

namespace rw {

// A rock of a shore area: its model is the template named as the placeholder.
class ResourceStone : public ResourceProxy {
 public:
  // A fresh model under the placeholder; whether it stands or lies harvested stays as it is.
  void SetView();
};

}  // namespace rw
