// The tow-boat upgrade window: the current world's tow-boat lines, bought with gold row by row or
// one level for a rewarded ad. The tow-boat panel's upgrade button opens it.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "ui/BoatUpItemView.h"

namespace rw {

// Its rows are made at the first opening, one per line, and kept; each opening binds them to the
// world the player is in.
class BoatUpWindow : public BaseWindowWrapper<BoatUpWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  const std::vector<std::unique_ptr<BoatUpItemView>>& Rows() const { return viewList; }

  engine::Transform* viewRoot = nullptr;
  engine::Button* btnClose = nullptr;

 private:
  void RefreshAll();
  void OnGoldChange(const MsgArgs& args);
  void OnPullUpgrade(const MsgArgs& args);
  void OnCloseClick();

  std::vector<std::unique_ptr<BoatUpItemView>> viewList;
  int closeListener = -1;
};

}  // namespace rw
