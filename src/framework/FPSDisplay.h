#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Text.h"

namespace rw {

// Measures the frame rate and frame time over intervals of real time and shows them: in the
// screen text `textMesh` when one is set, else as a label on the window's immediate-mode layer
// (which a headless run never draws).
class FPSDisplay : public engine::Behaviour, public engine::GUIDrawer {
 public:
  enum class Alignment { Left = 0, Right = 1 };

  void OnEnable() override { engine::GUI::Add(this); }
  void OnDisable() override { engine::GUI::Remove(this); }
  void OnDestroy() override { engine::GUI::Remove(this); }
  void Update() override;
  // The label in a rectangle 200 by 100 at `position` from the top left corner, or with Right
  // alignment from the top right corner by the width of the text.
  void OnGUI() override;

  // Frames per second and milliseconds per frame of the last whole interval, to 2 decimals.
  float fps() const { return m_fps; }
  float frameMS() const { return m_frameMS; }
  // "FPS: 60.00 (16.67 ms)".
  std::string GetFPSText() const;
  float GetIntervalFPS() const;
  float GetIntervalFrameMS() const;

  float updateInterval = 0.5f;
  engine::Ref<engine::Text> textMesh;
  engine::GUIStyle style;
  int size = 16;
  engine::Vector2 position{16, 16};
  Alignment alignment = Alignment::Left;
  engine::Color colour{0, 1, 0, 1};

 private:
  float m_fps = 0;
  float m_frameMS = 0;
  float elapsedIntervalTime = 0;
  int intervalFrameCount = 0;
  // The figures the screen text shows.
  float shownFPS = -1;
  float shownFrameMS = -1;
};

}  // namespace rw
