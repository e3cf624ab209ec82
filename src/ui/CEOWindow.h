#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "ui/CEOView.h"

namespace rw {

// The CEO roster: one entry per CEO with its level, skills and upgrade buttons, the owned special
// CEOs first, and the paid hire of a CEO by draw while some Normal CEO is still to be hired.
class CEOWindow : public BaseWindowWrapper<CEOWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Transform* bg = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Text* txtPiece = nullptr;
  engine::GameObject* hireGO = nullptr;
  engine::Button* btnHire = nullptr;
  engine::Image* imgHire = nullptr;
  engine::Shadow* shaHire = nullptr;
  engine::Text* txtHire = nullptr;
  engine::GameObject* viewTemplate = nullptr;
  std::vector<std::unique_ptr<CEOView>> viewList;

 private:
  void RefreshList();
  void Reorder();
  void RefreshBtn();
  void RefreshPiece();
  void OnCEOUpgrade(const MsgArgs& args);
  void OnDiamondChange(const MsgArgs& args);
  void OnChangeCEOPiece(const MsgArgs& args);
  void OnHireClick();
  void OnCloseClick();

  int hireListener = -1;
  int closeListener = -1;
};

}  // namespace rw
