#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace rw {

class PortItemInfo;

// One row of the port upgrade window: an upgrade's icon, level and what it gives, with its
// diamond price on the upgrade button, or the maxed mark at the top level.
class PortItemView {
 public:
  PortItemView() = default;
  PortItemView(const PortItemView&) = delete;
  PortItemView& operator=(const PortItemView&) = delete;

  void SetData(engine::GameObject* _itemGO, PortItemInfo* _info);
  void Refresh();
  // The description in the current language.
  void RefreshText();
  // Unbinds the row and returns its object to the pool; safe on an unbound row.
  void Clear();

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  engine::Transform* GetUpgradeBtn() const {
    return btnUpgrade != nullptr ? btnUpgrade->transform() : nullptr;
  }

 private:
  void FindControls();
  void InitView();
  void TryUpgrade();

  engine::Ref<engine::GameObject> itemGO_;
  PortItemInfo* info = nullptr;

  engine::Text* txtLevel = nullptr;
  engine::Text* txtDesc = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Button* btnUpgrade = nullptr;
  engine::Text* txtCost = nullptr;
  engine::Image* imgUpgrade = nullptr;
  engine::Shadow* shaUpgrade = nullptr;
  engine::Ref<engine::GameObject> max;

  int upgradeListener = -1;
};

}  // namespace rw
