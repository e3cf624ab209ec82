#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "framework/SingletonMonoBehavior.h"
#include "framework/WindowType.h"

namespace rw {

// The root of the screen: four canvases, one per window type, and the frame-rate cap. The object
// and its canvases come from the first scene.
class UIRootTwoD : public SingletonMonoBehavior<UIRootTwoD> {
 public:
  // The highest frame rate the game asks for.
  int MaxRate = 60;
  engine::Ref<engine::Canvas> normalCanvas;
  engine::Ref<engine::Canvas> modalCanvas;
  engine::Ref<engine::Canvas> tipCanvas;
  engine::Ref<engine::Canvas> systemCanvas;

  void Awake() override;

  // Applies the frame-rate cap, keeps the root across scene loads and finds the canvases once.
  void InitCanvas();
  // Moves a window onto the canvas of its type, keeping its local pose.
  void SortWindow(engine::Transform* winTransform, WindowType winType);

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace rw
