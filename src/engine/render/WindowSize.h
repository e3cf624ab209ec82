// The size of the game's portrait window on a desktop display.
#pragma once

namespace engine::render {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The size a phone's screen is drawn at when the display says nothing of its own.
inline constexpr WindowSize kPhoneWindowSize{540, 960};

// The largest 9:16 portrait window inside `usable` pixels (the display's usable area, less the
// window's frame); kPhoneWindowSize when the area holds none.
constexpr WindowSize PortraitWindowSize(WindowSize usable) {
  int unit = usable.width / 9 < usable.height / 16 ? usable.width / 9 : usable.height / 16;
  if (unit <= 0) return kPhoneWindowSize;
  return {9 * unit, 16 * unit};
}

}  // namespace engine::render
