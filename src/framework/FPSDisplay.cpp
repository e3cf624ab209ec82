/*
 * Update counts frames and sums their unscaled times until updateInterval is reached, then turns
 * both sums into the two figures and starts a new interval. With a text object set, Update writes
 * the figures there; without one it prepares the style, and OnGUI draws the same string as a
 * label.
 */
#include "framework/FPSDisplay.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"

namespace rw {
namespace {

// To the nearest hundredth, a tie going to the even digit.
float RoundToHundredths(float value) {
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

}  // namespace

void FPSDisplay::Update() {
  intervalFrameCount += 1;
  elapsedIntervalTime += engine::Time::unscaledDeltaTime;
  if (elapsedIntervalTime < updateInterval) return;
  // Both figures need the sums that are cleared just below: 30 frames in 0.5 s give 60 FPS and
  // 16.67 ms.
  m_fps = RoundToHundredths(GetIntervalFPS());
  m_frameMS = RoundToHundredths(GetIntervalFrameMS());
  intervalFrameCount = 0;
  elapsedIntervalTime = 0;
  if (engine::Text* text = textMesh.get()) {
    // Made again only when a figure changed, so that a steady frame rate costs nothing.
    if (m_fps != shownFPS || m_frameMS != shownFrameMS || text->text.empty()) text->text = GetFPSText();
    shownFPS = m_fps;
    shownFrameMS = m_frameMS;
  } else {
    style.fontSize = size;
    style.bold = true;
    style.textColor = colour;
  }
}

void FPSDisplay::OnGUI() {
  if (textMesh) return;
  std::string text = GetFPSText();
  float x = position.x;
  if (alignment == Alignment::Right) {
    // On a screen 1920 wide, a text 180 wide at position.x 16 starts at 1724.
    x = static_cast<float>(engine::Screen::width) - position.x - engine::GUI::TextWidth(text, style);
  }
  // The text is moved away here, so its width has to be measured before.
  engine::GUI::Label({x, position.y, 200, 100}, std::move(text), style);
}

std::string FPSDisplay::GetFPSText() const {
  return engine::Format("FPS: {0:.00} ({1:.00} ms)", m_fps, m_frameMS);
}

float FPSDisplay::GetIntervalFPS() const {
  return static_cast<float>(intervalFrameCount) / elapsedIntervalTime;
}

float FPSDisplay::GetIntervalFrameMS() const {
  return elapsedIntervalTime * 1000.0f / static_cast<float>(intervalFrameCount);
}

}  // namespace rw
