#pragma once

#include <string>
#include <vector>

namespace engine {

// The phone's screen as the game sees it.
class Screen {
 public:
  static constexpr int NeverSleep = -1;

  static int width;
  static int height;
  static int refreshRate;  // 0 when the display reports none
  static int sleepTimeout;
  static int vSyncCount;
  static int targetFrameRate;  // -1: as fast as the platform allows

  static void Reset();
};

// Device facts and services: language, OS text, vibration (recorded so tests can read it).
class Device {
 public:
  static std::string language;  // the system language name, e.g. "English", "ChineseSimplified"
  static std::string operatingSystem;
  static std::vector<int> haptics;  // presets played, in order
  // The device's unique identifier; one fixed text on the desktop.
  static std::string deviceUniqueIdentifier;

  static void PlayHaptic(int preset) { haptics.push_back(preset); }
  static void Reset();
};

}  // namespace engine
