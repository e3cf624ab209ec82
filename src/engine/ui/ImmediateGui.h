// The immediate-mode layer: labels that behaviours draw each time the window draws the layer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

struct GUIStyle {
  int fontSize = 14;
  bool bold = false;
  Color textColor = Color::white();
};

// A behaviour that draws on the immediate-mode layer takes part while it is registered with GUI.
class GUIDrawer {
 public:
  virtual ~GUIDrawer() = default;
  virtual void OnGUI() = 0;
};

// Only a window draws the layer: without one, no drawer is ever asked to draw.
class GUI {
 public:
  struct DrawnLabel {
    Rect position;  // in pixels, x to the right and y down from the top left corner
    std::string text;
    GUIStyle style;
  };
  using Measure = std::function<float(const std::string& text, const GUIStyle& style)>;

  static void Add(GUIDrawer* drawer);
  static void Remove(GUIDrawer* drawer);

  // While drawing: a label in the rectangle `position`, its text from the rectangle's top left.
  static void Label(const Rect& position, std::string text, const GUIStyle& style);
  // The width in pixels that `text` takes in `style`; 0 while no window measures texts.
  static float TextWidth(const std::string& text, const GUIStyle& style);

  // For the window: how it measures texts (none to stop), and one drawing of the layer, which
  // asks every drawer in turn and gives the labels they drew.
  static void SetMeasure(Measure measure);
  static const std::vector<DrawnLabel>& Draw();
};

}  // namespace engine
