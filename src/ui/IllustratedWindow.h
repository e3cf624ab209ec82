// The lock-boat catalogue window.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "ui/LadderBoatItemView.h"

namespace rw {

// One card per lock-boat kind of the current lock world, bought here with diamonds or a rewarded
// ad. The cards are made from the card template at the first opening and kept; every opening binds
// them to the current world's kinds. The top bar's lock-boat button opens it.
class IllustratedWindow : public BaseWindowWrapper<IllustratedWindow> {
 public:
  // The card's screen-part template, of which the first child of the card root is a copy.
  static constexpr const char* CARD_TEMPLATE = "LadderBoatItemView";

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Transform* viewRoot = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Transform* itemTemplate = nullptr;
  std::vector<std::unique_ptr<LadderBoatItemView>> viewList;

 private:
  void RefreshAll(const MsgArgs& args);
  void OnCloseClick();

  int closeListener = -1;
};

}  // namespace rw
