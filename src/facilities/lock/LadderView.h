// The five lock lanes of a lock world, bound to the world's dam floors.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/lock/LadderItemView.h"

namespace rw {

class DamInfo;

// Made once and reused for every lock world: a lane for every floor that has left Lock.
class LadderView {
 public:
  static constexpr int LANE_COUNT = 5;

  LadderView();
  LadderView(const LadderView&) = delete;
  LadderView& operator=(const LadderView&) = delete;

  void SetData(engine::GameObject* itemGO, DamInfo* info);
  void Clear();
  void CreateDam(int index);
  void RefreshGoldUI();
  void CloseDetail(int index);
  void BuildUpgrade();
  engine::Vector3 GetDamCameraPosByIndex(int index) const;
  engine::Vector3 GetViewPointByIndex(int index) const;
  engine::Transform* GetDamPoint(int index) const;
  LadderItemView* GetLadderItemView(int index) const;
  engine::Vector3 GetBtnBuildPos() const;
  bool IsBound() const { return info != nullptr; }

 private:
  void InitView();

  engine::Ref<engine::GameObject> itemGO;
  DamInfo* info = nullptr;
  engine::Ref<engine::Transform> pointRoot;
  engine::Ref<engine::Transform> damRoot;
  engine::Ref<engine::Transform> cameraPointRoot;
  std::array<std::unique_ptr<LadderItemView>, LANE_COUNT> viewList;
};

}  // namespace rw
