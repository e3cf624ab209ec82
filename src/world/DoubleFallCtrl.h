#pragma once

#include "world/ModelCtrl.h"

namespace rw {

// The gates of a floor whose boards lift to let the water through: an open board rests at twice
// its closed height. The boards of the prestige models have two leaves (children 0 and 1) that
// part up and down, resting at +h and -h and opening to +2h and -2h.
class DoubleFallCtrl : public ModelCtrl {
 public:
  void RefreshHeightList() override;
  void PlaceRecordedBoard(engine::Transform* board, std::size_t model, float height) override;
  void RefreshModel(bool isInit) override;

 private:
  // Puts a board at `height`; with leaves, leaf 0 at +height and leaf 1 at -height.
  static void PlaceBoard(engine::Transform* board, bool leaves, float height);
};

}  // namespace rw
