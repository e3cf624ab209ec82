// One entry of the CEO window: a CEO's portrait, level, skills and the buttons that raise it.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace rw {

class CEOInfo;

class CEOView {
 public:
  // Finds the entry's controls in `item` and listens to its buttons for as long as the view lives.
  explicit CEOView(engine::GameObject* item);
  CEOView(const CEOView&) = delete;
  CEOView& operator=(const CEOView&) = delete;

  void SetData(CEOInfo* info);
  void Refresh();
  void RefreshBtn();

  engine::GameObject* const itemGO;
  CEOInfo* ceoInfo = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::GameObject* rewardLock = nullptr;
  engine::Text* txtLevel = nullptr;
  engine::Text* txtName = nullptr;
  engine::Text* txtSkill = nullptr;
  engine::Button* btnCollect = nullptr;
  engine::Text* txtCollect = nullptr;
  engine::GameObject* unactive = nullptr;
  engine::Button* btnCollemini = nullptr;
  engine::Text* txtCollemini = nullptr;
  engine::Button* btnAds = nullptr;
  engine::Text* txtAds = nullptr;
  engine::Button* btnUnlock = nullptr;
  engine::Text* txtUnlock = nullptr;
  engine::Image* imgUnlock = nullptr;
  engine::Shadow* shaUnlock = nullptr;

 private:
  void OnCollectClick();
  void OnAdsClick();
  void OnUnlockClick();
};

}  // namespace rw
