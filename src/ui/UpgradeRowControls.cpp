/*
 * Collects the controls of one upgrade row by their paths, so that the windows sharing the row
 * template need not know its layout.
 */
#include "ui/UpgradeRowControls.h"

#include "framework/Util.h"
#include "ui/PanelParts.h"

namespace rw {

void UpgradeRowControls::FindControls(const engine::GameObject* rowObject) {
  txtLevel = Util::GetChildControl<engine::Text>(rowObject, "Level/txtLevel");
  txtDesc = Util::GetChildControl<engine::Text>(rowObject, "txtDesc");
  imgIcon = Util::GetChildControl<engine::Image>(rowObject, "icon");
  extraIcon = Util::GetChildControl<engine::Image>(rowObject, "icon/icon");
  btnUpgrade = Util::GetChildControl<engine::Button>(rowObject, "btnUpgrade");
  txtCost = Util::GetChildControl<engine::Text>(rowObject, "btnUpgrade/txtCost");
  // These two parts are taken from the upgrade button, so btnUpgrade has to be found first.
  imgUpgrade = ButtonPart<engine::Image>(btnUpgrade);
  shaUpgrade = ButtonPart<engine::Shadow>(btnUpgrade);
  // Found through its transform, hence the null check before asking for the object.
  auto* mark = Util::GetChildControl<engine::Transform>(rowObject, "max");
  max = mark != nullptr ? mark->gameObject() : nullptr;
  txtTitle = Util::GetChildControl<engine::Text>(rowObject, "txtTitle");
  btnAD = Util::GetChildControl<engine::Button>(rowObject, "btnADS");
}

}  // namespace rw
