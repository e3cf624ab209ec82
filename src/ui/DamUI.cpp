#include "ui/DamUI.h"

namespace rw {

using engine::Transform;

void DamUI::SetData(engine::GameObject* _itemGO, DamItemInfo* _info) {
  itemGO_ = _itemGO;
  info_ = _info;
}

void DamUI::Clear() {
  itemGO_ = nullptr;
  info_ = nullptr;
}

Transform* DamUI::Child(const char* path) const {
  engine::GameObject* root = itemGO_.get();
  return root != nullptr ? root->transform()->Find(path) : nullptr;
}

Transform* DamUI::GetUnlockBtn() const { return Child("DamUnlockUI/btnUpgrade"); }

Transform* DamUI::GetDetailBtn() const { return Child("DamUpUI/btnUpgrade"); }

engine::Vector3 DamUI::GetBtnBuildPos() const {
  Transform* button = Child("BuildUI/btnUpgrade");
  return button != nullptr ? button->position() : engine::Vector3::zero();
}

}  // namespace rw
