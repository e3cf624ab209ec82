/*
 * Turns a button kind and its availability into two hex colours and writes them to the image and
 * the shadow, whichever of them exist.
 */
#include "ui/PanelColors.h"

#include "framework/ToolMgr.h"

namespace rw {

namespace {

// Both pointers refer to string literals, so a pair can be copied freely and owns nothing.
struct ColorPair {
  const char* image;
  const char* shadow;
};

ColorPair AvailablePair(PanelButtonKind kind) {
  switch (kind) {
    case PanelButtonKind::Buy:
      return {"#AE23FFFF", "#8926C3FF"};
    case PanelButtonKind::LevelUp:
      return {"#1D7CF8FF", "#394DC0FF"};
    case PanelButtonKind::Collect:
      return {"#FFB900FF", "#F47101FF"};
    case PanelButtonKind::Row:
      return {"#6FC26BFF", "#4C8449FF"};
  }
  // Reached only by a value outside the four kinds.
  return {"#B7B7B7FF", "#6F6F6FFF"};
}

constexpr ColorPair kGrey{"#B7B7B7FF", "#6F6F6FFF"};

}  // namespace

void PaintPanelButton(engine::Image* image, engine::Shadow* shadow, PanelButtonKind kind, bool available) {
  const ColorPair pair = available ? AvailablePair(kind) : kGrey;
  const ToolMgr& tools = ToolMgr::Instance();
  if (image != nullptr) image->color = tools.HexToColor(pair.image);
  if (shadow != nullptr) shadow->effectColor = tools.HexToColor(pair.shadow);
}

}  // namespace rw
