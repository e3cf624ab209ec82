#pragma once

#include "world/ModelCtrl.h"

namespace rw {

// The gates of a floor whose boards sink to let the water over: an open board rests the step
// model's gate height below its closed height, and its fall (or pair of falls) runs.
class SingleFallCtrl : public ModelCtrl {
 public:
  void RefreshHeightList() override;
  void RefreshModel(bool isInit) override;
};

}  // namespace rw
