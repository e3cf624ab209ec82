#pragma once

#include "engine/ui/Image.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

// The loading screen: a bar that fills with the loading progress.
class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Image* imgFill = nullptr;

 private:
  // [float progress 0..1]
  void OnLoadingProgress(const MsgArgs& args);
};

}  // namespace rw
