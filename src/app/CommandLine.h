#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rw::app {

struct CommandLine {
  bool headless = false;
  bool hasWindowQuery = false;
  double seconds = 0;  // 0: play until quit
  std::filesystem::path saveDir;
  std::filesystem::path dataDir;
  std::filesystem::path scriptFile;
  std::filesystem::path screenshotFile;  // in the window: the last frame as a PNG
};

// Reads the program's arguments; nullopt (after printing why) when they make no sense.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args);
void PrintUsage();

}  // namespace rw::app
