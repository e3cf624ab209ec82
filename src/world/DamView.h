#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "types/WorldType.h"
#include "world/DamItemView.h"

namespace rw {

class DamInfo;

// The dam of the current world: one floor object per offered floor, placed at the points of the
// world scene's "Dam" child, each bound to the floor view of its index. Created once with the world
// scene and bound to each non-lock world in turn.
class DamView {
 public:
  // The pool template of a floor object of that world kind, in pool folder "Dam".
  static std::string FloorTemplate(WorldType type);

  DamView();
  DamView(const DamView&) = delete;
  DamView& operator=(const DamView&) = delete;

  void SetData(engine::GameObject* itemGO, DamInfo* info);
  void InitView();
  void Clear();
  void CreateDam(int index);
  // Shows a snow cap on every open floor, where the world has them.
  void RefreshSnow();
  void RefreshGoldUI();
  void BuildUpgrade();
  void CloseDetail(int index);

  engine::Vector3 GetDamCameraPosByIndex(int index) const;
  DamItemView* GetDamItemView(int index) const;
  engine::Transform* GetDamPoint(int index) const;
  engine::Transform* GetFirstUnlockBtn() const;
  engine::Transform* GetDetailBtn() const;
  engine::Vector3 GetBtnBuildPos() const;

  engine::GameObject* ItemGO() const { return itemGO.get(); }

 private:
  engine::Ref<engine::GameObject> itemGO;
  DamInfo* info = nullptr;
  engine::Ref<engine::Transform> pointRoot;
  engine::Ref<engine::Transform> damRoot;
  engine::Ref<engine::Transform> snowRoot;
  engine::Ref<engine::Transform> cameraPointRoot;
  std::array<std::unique_ptr<DamItemView>, 5> viewList;
};

}  // namespace rw
