// The hire window of the utility vehicle, opened by a tap on the parked vehicle.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/BaseWindowWrapper.h"

namespace rw {

// Shows the vehicle of the world's kind; the hire button passes the rewarded-ad gate and, once
// granted, closes the window and starts the hire with UseAD [true, ADCar].
class UtilityVehicleWindow : public BaseWindowWrapper<UtilityVehicleWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Button* btnClose = nullptr;
  engine::Button* btnHire = nullptr;
  engine::Image* imgIcon = nullptr;

 private:
  void OnCloseClick();
  void OnHireClick();

  int closeListener = -1;
  int hireListener = -1;
};

}  // namespace rw
