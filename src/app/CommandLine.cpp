/*
 * Turns the program's arguments into a CommandLine, or into an error text that says what was
 * wrong. ParseCommandLine walks the list once from left to right; an option that takes a value
 * pulls it from the next position, and helpers check numbers, sizes and service answers before
 * they are stored. Service answers are only collected while parsing, and ApplyServiceOverrides
 * passes them to ServiceSettings in a separate call. ParseSeconds also serves the script reader,
 * so both accept the same durations.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/services/ServiceSettings.h"

namespace rw::app {

// Written by hand: a flag, value or limit changed in the parser, kServiceFlags or the script
// reader has to be changed here too. The 600 repeats kDefaultSeconds.
std::string Usage() {
  return "usage: riverworks [--headless] [--seconds N] [--save-dir DIR] [--data DIR] [--script FILE]\n"
         "                  [--screenshot FILE] [--window WxH] [--frame-times] [--has-window]\n"
         "                  [--log-level LEVEL] [--consent ANSWER] [--age ANSWER] [--ads FILL]\n"
         "  --headless       run without a window, at a fixed frame time, as fast as possible\n"
         "  --seconds N      stop after N in-game seconds (headless: 600 when not given; in the window:\n"
         "                   when it closes); 0 runs the first frame only\n"
         "  --screenshot F   in the window, at the fixed frame time: write the last frame to the PNG file F\n"
         "  --window WxH     the window's size in pixels (default: portrait 9:16, as tall as the display\n"
         "                   allows)\n"
         "  --frame-times    in the window: at the end, print the frames' count and rate, the time from\n"
         "                   frame to frame and the time each frame's work took (mean, median, 95th\n"
         "                   percentile, slowest)\n"
         "  --has-window     answer 0 when a window can be opened here, 1 when not\n"
         "  --save-dir DIR   keep the save store in DIR\n"
         "  --data DIR       load the game's data from DIR\n"
         "  --log-level L    show log lines from L up on the console: info, warning (the default) or error;\n"
         "                   every line goes to riverworks.log beside the save store\n"
         "  --script FILE    play the commands of FILE: run SECONDS, tap PATH, drag X1 Y1 X2 Y2 SECONDS,\n"
         "                   wheel NOTCHES, pause SECONDS, restart, quit\n"
         "  --consent A      what the consent service answers: required (a consent form is shown),\n"
         "                   not-required, or never (no answer)\n"
         "  --age A          what the age-signals service answers: adult, minor, unknown, or never\n"
         "                   (no answer)\n"
         "  --ads F          how the ad service fills: ready (every ad loads and plays), none (no ad\n"
         "                   loads; each load is retried), or fail (ads load but fail to display)\n"
         "  --help           show this text\n"
         "exit codes: 2 an argument, script or data folder that makes no sense; 3 the save folder is in "
         "use\n";
}

bool ParseSeconds(const std::string& text, double& seconds) {
  double value = 0;
  // NaN compares false with both bounds, so without the isfinite test it would pass. The caller's
  // value stays untouched on failure.
  if (!engine::TryParseDouble(text, value) || !std::isfinite(value) || value < 0 || value > 1e9) return false;
  seconds = value;
  return true;
}

namespace {

// "540x960": two whole numbers of pixels from 1 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Splits at the first x. A second one, as in "1x2x3", falls into the right-hand part and fails
  // the digit test.
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  // Allowing digits alone shuts out signs, spaces and exponents, whatever TryParseInt accepts.
  // Five characters are enough for 16384 and keep the number at 99999 or less, well within an int.
  auto digits = [](std::string_view part) {
    return !part.empty() && part.size() <= 5 &&
           part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  std::string_view all(text);
  // For "540x" the second substr starts exactly at the end, which is allowed and gives an empty
  // part that digits refuses. Zero is refused because 0 by 0 stands for a window sized to the
  // display.
  if (!digits(all.substr(0, x)) || !digits(all.substr(x + 1)) || !engine::TryParseInt(all.substr(0, x), w) ||
      !engine::TryParseInt(all.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

// A platform answer a run can choose: the flag, the service it sets, the field of its settings and
// the values the field takes.
struct ServiceFlag {
  const char* flag;
  const char* service;
  const char* field;
  std::vector<const char*> values;
};

// Parser and error text both read this table, so a new service choice needs a row here and its
// lines in Usage, but no new branch.
const ServiceFlag kServiceFlags[] = {
    {"--consent", "consent", "answer", {"required", "not-required", "never"}},
    {"--age", "age_signals", "answer", {"adult", "minor", "unknown", "never"}},
    {"--ads", "ads", "fill", {"ready", "none", "fail"}},
};

// The pointer leads into the static table and stays valid; null means the argument is not a
// service flag.
const ServiceFlag* FindServiceFlag(const std::string& arg) {
  for (const ServiceFlag& flag : kServiceFlags) {
    if (arg == flag.flag) return &flag;
  }
  return nullptr;
}

// Here `left` counts the values after the one just added. With three, "required" leaves 2 and adds
// a comma, "not-required" leaves 1 and adds "or", and "never" leaves 0 and adds nothing:
// "required, not-required or never".
std::string ValueList(const ServiceFlag& flag) {
  std::string list;
  std::size_t left = flag.values.size();
  for (const char* value : flag.values) {
    list += value;
    --left;
    if (left > 1) list += ", ";
    if (left == 1) list += " or ";
  }
  return list;
}

}  // namespace

void ApplyServiceOverrides(const CommandLine& line) {
  // Keeps the order of the command line, so when a flag is repeated the later answer is passed on
  // after the earlier one.
  for (const auto& [service, fields] : line.serviceOverrides)
    engine::ServiceSettings::Override(service, fields);
}

// Each nullopt comes with `error` filled in. Repeating an option such as --seconds replaces the
// earlier value, while service answers add up in the list.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Advances i onto the value, and the loop's own increment then steps past it. `arg` is bound
    // to the flag's element, so messages still name the flag afterwards. The next text is taken as
    // it is, even if it looks like a flag.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--frame-times") {
      line.frameTimes = true;
    } else if (arg == "--has-window") {
      line.hasWindowQuery = true;
    } else if (arg == "--seconds") {
      auto text = value();
      if (!text) return std::nullopt;
      double seconds = 0;
      if (!ParseSeconds(*text, seconds)) {
        error = "--seconds takes a number of seconds, not \"" + *text + "\"";
        return std::nullopt;
      }
      line.seconds = seconds;
    } else if (arg == "--window") {
      auto text = value();
      if (!text) return std::nullopt;
      if (!ParseWindowSize(*text, line.windowWidth, line.windowHeight)) {
        error = "--window takes WIDTHxHEIGHT in pixels, such as 540x960, not \"" + *text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--save-dir" || arg == "--data" || arg == "--script" || arg == "--screenshot") {
      auto text = value();
      if (!text) return std::nullopt;
      // An empty folder name would quietly mean the current folder, or the player's own store.
      if (text->empty()) {
        error = arg + " needs a name, not an empty text";
        return std::nullopt;
      }
      (arg == "--save-dir" ? line.saveDir
       : arg == "--data"   ? line.dataDir
       : arg == "--script" ? line.scriptFile
                           : line.screenshotFile) = *text;
    } else if (arg == "--log-level") {
      auto text = value();
      if (!text) return std::nullopt;
      if (*text == "info") {
        line.logLevel = engine::LogType::Info;
      } else if (*text == "warning") {
        line.logLevel = engine::LogType::Warning;
      } else if (*text == "error") {
        line.logLevel = engine::LogType::Error;
      } else {
        error = "--log-level takes info, warning or error, not \"" + *text + "\"";
        return std::nullopt;
      }
    } else if (const ServiceFlag* flag = FindServiceFlag(arg)) {
      auto text = value();
      if (!text) return std::nullopt;
      bool known = false;
      // Compares characters, not addresses, since *text is a std::string.
      for (const char* accepted : flag->values) known = known || *text == accepted;
      if (!known) {
        error = arg + " takes " + ValueList(*flag) + ", not \"" + *text + "\"";
        return std::nullopt;
      }
      // For "--ads fail" this adds the service "ads" with {"fill": "fail"}.
      line.serviceOverrides.emplace_back(flag->service, nlohmann::json{{flag->field, *text}});
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a later unknown argument still makes the whole line fail.
      line.help = true;
    } else {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace rw::app
