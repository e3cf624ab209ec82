/*
 * Keeps the registered drawers, the labels of the latest drawing and the text measure in one
 * static layer. Draw empties the labels and calls the drawers, which refill them through Label, so
 * a label added outside Draw is dropped by the next one. The returned list is the layer's own and
 * changes with later calls.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

namespace engine {
namespace {

struct Layer {
  std::vector<GUIDrawer*> drawers;
  std::vector<GUI::DrawnLabel> labels;
  GUI::Measure measure;
};

Layer& State() {
  static Layer layer;
  return layer;
}

}  // namespace

void GUI::Add(GUIDrawer* drawer) {
  std::vector<GUIDrawer*>& drawers = State().drawers;
  if (std::find(drawers.begin(), drawers.end(), drawer) == drawers.end()) drawers.push_back(drawer);
}

void GUI::Remove(GUIDrawer* drawer) { std::erase(State().drawers, drawer); }

void GUI::Label(const Rect& position, std::string text, const GUIStyle& style) {
  State().labels.push_back({position, std::move(text), style});
}

float GUI::TextWidth(const std::string& text, const GUIStyle& style) {
  return State().measure ? State().measure(text, style) : 0.0f;
}

void GUI::SetMeasure(Measure measure) { State().measure = std::move(measure); }

const std::vector<GUI::DrawnLabel>& GUI::Draw() {
  Layer& layer = State();
  layer.labels.clear();
  // A drawer may leave the layer while it draws.
  std::vector<GUIDrawer*> drawers = layer.drawers;
  for (GUIDrawer* drawer : drawers) {
    // The live list is asked again so that a drawer removed by an earlier one is skipped.
    if (std::find(layer.drawers.begin(), layer.drawers.end(), drawer) != layer.drawers.end()) drawer->OnGUI();
  }
  return layer.labels;
}

}  // namespace engine
