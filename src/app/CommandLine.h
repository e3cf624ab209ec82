#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace rw::app {

struct CommandLine {
  // In-game seconds a headless run plays when --seconds is not given.
  static constexpr double kDefaultSeconds = 600;

  bool help = false;
  bool headless = false;
  bool hasWindowQuery = false;
  // None: headless plays kDefaultSeconds, the window plays until it closes. 0: the first frame only.
  std::optional<double> seconds;
  engine::LogType logLevel = engine::LogType::Warning;  // what reaches the console
  std::filesystem::path saveDir;
  std::filesystem::path dataDir;
  std::filesystem::path scriptFile;
  std::filesystem::path screenshotFile;  // in the window: the last frame as a PNG
  bool frameTimes = false;               // in the window: a summary of the frame times at the end
  // --window WxH, in pixels; 0 by 0: sized to the display.
  int windowWidth = 0;
  int windowHeight = 0;
  // The platform answers chosen for this run (--consent, --age): a service of the stand-ins and the
  // fields laid over its settings, in the order given.
  std::vector<std::pair<std::string, nlohmann::json>> serviceOverrides;
};

// Lays the run's chosen platform answers over the service stand-ins' settings.
void ApplyServiceOverrides(const CommandLine& line);

// A number of in-game seconds, as --seconds and the script's commands take it: finite, not negative,
// at most a billion.
bool ParseSeconds(const std::string& text, double& seconds);

// Reads the program's arguments; nullopt, with the reason in `error`, when they make no sense.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace rw::app
