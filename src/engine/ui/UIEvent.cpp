/*
 * Holds one counter, starting at 1, that all UIEvent instantiations share.
 */
#include "engine/ui/UIEvent.h"

namespace engine {

int NextUIEventListenerId() {
  static int next = 1;
  return next++;
}

}  // namespace engine
