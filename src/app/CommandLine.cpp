#include "app/CommandLine.h"

#include <cstdio>

#include "engine/core/NumberText.h"

namespace rw::app {

void PrintUsage() {
  std::puts(
      "usage: riverworks [--headless] [--seconds N] [--save-dir DIR] [--data DIR] [--script FILE]\n"
      "                  [--screenshot FILE] [--has-window]\n"
      "  --headless       run without a window, at a fixed frame time, as fast as possible\n"
      "  --seconds N      stop after N in-game seconds\n"
      "  --screenshot F   in the window, at the fixed frame time: write the last frame to the PNG file F\n"
      "  --has-window     answer 0 when a window can be opened here, 1 when not\n"
      "  --save-dir DIR   keep the save store in DIR\n"
      "  --data DIR       load the game's data from DIR\n"
      "  --script FILE    play the commands of FILE: run SECONDS, tap PATH, pause SECONDS, restart, quit");
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "riverworks: %s needs a value\n", arg.c_str());
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--has-window") {
      line.hasWindowQuery = true;
    } else if (arg == "--seconds") {
      auto text = value();
      if (!text) return std::nullopt;
      if (!engine::TryParseDouble(*text, line.seconds) || line.seconds < 0) {
        std::fprintf(stderr, "riverworks: --seconds takes a number of seconds, not \"%s\"\n", text->c_str());
        return std::nullopt;
      }
    } else if (arg == "--save-dir" || arg == "--data" || arg == "--script" || arg == "--screenshot") {
      auto text = value();
      if (!text) return std::nullopt;
      (arg == "--save-dir" ? line.saveDir
       : arg == "--data"   ? line.dataDir
       : arg == "--script" ? line.scriptFile
                           : line.screenshotFile) = *text;
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return std::nullopt;
    } else {
      std::fprintf(stderr, "riverworks: unknown argument \"%s\"\n", arg.c_str());
      PrintUsage();
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace rw::app
