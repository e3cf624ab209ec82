// The controls of a row of the "FactoryUpgrade" row template, which the factory and the tow-boat
// upgrade windows share.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace rw {

struct UpgradeRowControls {
  // Finds every control under the row object; a missing one stays null.
  void FindControls(const engine::GameObject* rowObject);

  engine::Text* txtLevel = nullptr;
  engine::Text* txtDesc = nullptr;
  engine::Image* imgIcon = nullptr;
  // A small badge on the icon.
  engine::Image* extraIcon = nullptr;
  engine::Button* btnUpgrade = nullptr;
  engine::Text* txtCost = nullptr;
  engine::Image* imgUpgrade = nullptr;
  engine::Shadow* shaUpgrade = nullptr;
  // The maxed mark.
  engine::GameObject* max = nullptr;
  engine::Text* txtTitle = nullptr;
  // The one-level ad button.
  engine::Button* btnAD = nullptr;
};

}  // namespace rw
