// One resource counter of a floor under construction: delivered and needed pieces, or a tick.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace rw {

class BuildInfo;

// Bound to one resource entry of the floor for as long as the panel is bound; it redraws and
// pops whenever the entry's delivered count changes.
class BuildView {
 public:
  BuildView(engine::GameObject* _itemGO, BuildInfo* _info);
  BuildView(const BuildView&) = delete;
  BuildView& operator=(const BuildView&) = delete;

  void RefreshCount();
  void Clear();

 private:
  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> trans;
  BuildInfo* info;
  engine::Text* txtCount = nullptr;
  engine::Ref<engine::GameObject> finishGO;
  bool isPlaying = false;
};

}  // namespace rw
