// The main window's bottom bar.
#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

// The bar along the bottom of the play screen: the collect button for the dams' uncollected gold
// and the two world arrows. Its handlers live between the main window's open and close.
class BottomPanelProxy {
 public:
  explicit BottomPanelProxy(engine::GameObject* itemGO);
  BottomPanelProxy(const BottomPanelProxy&) = delete;
  BottomPanelProxy& operator=(const BottomPanelProxy&) = delete;

  void OnOpen();
  void OnClose();
  // The collect text and the world arrows.
  void Refresh();
  // Shows or hides the buttons that follow whether the world earns anything.
  void ShowBtn(bool isShow);
  // World positions of the collect and the achievement buttons, for the tutorial hand.
  engine::Vector3 GetBtnCollectPos() const;
  engine::Vector3 GetBtnAchievementPos() const;

  engine::GameObject* ItemGO = nullptr;
  engine::Transform* Trans = nullptr;
  engine::Button* btnCollect = nullptr;
  engine::Button* btnNext = nullptr;
  engine::Button* btnPre = nullptr;
  engine::Text* txtCoin = nullptr;
  engine::ParticleSystem* psCoin = nullptr;
  engine::Button* btnAchievement = nullptr;

 private:
  void RefreshCoin();
  void RefreshWorldBtn();

  void OnBtnCollectClick();
  void OnBtnPreClick();
  void OnBtnNextClick();
  // The world arrows wait while a tutorial holds the player to its steps.
  static bool WorldArrowsHeld();

  void OnWorldChange(const MsgArgs& args);
  void OnChangeFinish(const MsgArgs& args);
  void OnOffsetGoldChange(const MsgArgs& args);

  int collectListener = -1;
  int nextListener = -1;
  int preListener = -1;
};

}  // namespace rw
