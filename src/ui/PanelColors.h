// The colour pairs the facility panels paint their price and action buttons with.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"

namespace rw {

// The kind of a panel button, which picks its colour pair while it is available; every kind
// turns the same grey when it is not.
enum class PanelButtonKind { Buy, LevelUp, Collect, Row };

// Sets the button's image colour and its shadow's effect colour together; a missing image or
// shadow is skipped.
void PaintPanelButton(engine::Image* image, engine::Shadow* shadow, PanelButtonKind kind, bool available);

}  // namespace rw
