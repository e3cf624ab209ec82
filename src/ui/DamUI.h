#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

class DamItemInfo;

// The in-world panel of one dam floor, under the floor object's child "UI". One panel belongs to
// each floor view for the whole run and serves the matching floor of every world in turn: the
// view binds it with SetData and unbinds it with Clear. It keeps the bound panel root and floor;
// its buttons, texts and the refreshes that colour them belong to the panel's screen code.
class DamUI {
 public:
  void SetData(engine::GameObject* _itemGO, DamItemInfo* _info);
  void Clear();

  // What the floor view tells the panel, for its screen code to draw: the gold or a build worker
  // changed (price and action buttons), the floor opened (level-up hint), the detail card is to
  // open or close.
  void RefreshMoneyBtn() {}
  void RefreshTipAnim(bool /*canUpgrade*/) {}
  void EnableDetail(bool /*enable*/) {}

  // The unlock and detail buttons, for the tutorial's pointers; the build-worker button's world
  // position, for its hand. None (the origin) while unbound or when the panel lacks the button.
  engine::Transform* GetUnlockBtn() const;
  engine::Transform* GetDetailBtn() const;
  engine::Vector3 GetBtnBuildPos() const;

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  DamItemInfo* info() const { return info_; }

 private:
  engine::Transform* Child(const char* path) const;

  engine::Ref<engine::GameObject> itemGO_;
  DamItemInfo* info_ = nullptr;
};

}  // namespace rw
