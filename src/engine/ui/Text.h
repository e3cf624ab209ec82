#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A line or block of text drawn in its rectangle. With best fit the renderer picks the largest
// font size between the two limits at which the text fits.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
