// One card of the lock-boat catalogue.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace rw {

class LadderBoatInfo;

// The card of one lock-boat kind: a silhouette and a question mark while its lane is shut, the
// green diamond price (or "Unlock" for a free kind) while it is on offer, with a rewarded ad in
// place of diamonds the player lacks, and the kind's name once owned. Made once per card for the
// catalogue's whole run; each opening binds it to the current world's kind.
class LadderBoatItemView {
 public:
  explicit LadderBoatItemView(engine::GameObject* itemGO);
  LadderBoatItemView(const LadderBoatItemView&) = delete;
  LadderBoatItemView& operator=(const LadderBoatItemView&) = delete;

  void SetData(LadderBoatInfo* info);
  // Shows the parts of the kind's state.
  void Refresh(bool isInit);
  // Recolours the price from the diamonds.
  void GoldRefresh(bool isInit);

  engine::Ref<engine::GameObject> itemGO;
  LadderBoatInfo* info = nullptr;
  engine::Ref<engine::GameObject> adBG;
  engine::Image* imgIcon = nullptr;
  engine::Image* imgMask = nullptr;
  engine::Button* btnMask = nullptr;
  engine::Ref<engine::GameObject> lockGO;
  engine::Text* txtName = nullptr;
  engine::Text* txtQuestion = nullptr;
  engine::Button* btnUnlock = nullptr;
  engine::Image* imgUnlock = nullptr;
  engine::Shadow* shaUnlock = nullptr;
  engine::Ref<engine::GameObject> imgDiamond;
  engine::Text* txtCost = nullptr;
  engine::Button* btnAD = nullptr;
  engine::Ref<engine::GameObject> addGO;
  engine::Text* txtAdd = nullptr;

 private:
  void OnBtnUnlockClick();
  void OnBtnADClick();
  void OnBtnMaskClick();
};

}  // namespace rw
