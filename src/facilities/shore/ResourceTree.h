#pragma once

#include "facilities/shore/ResourceProxy.h"

namespace rw {

// A tree of a shore area: its model is the current world kind's tree.
class ResourceTree : public ResourceProxy {
 public:
  // Standing and unchosen, with a fresh model under the placeholder.
  void SetView();
};

}  // namespace rw
