// The commands of a headless script file, read and checked whole before any of them is played.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace rw::app {

struct ScriptCommand {
  enum class Kind { Run, Tap, Drag, Wheel, Pause, Restart, Quit };

  Kind kind;
  int line;                     // 1-based, in the file
  std::vector<double> numbers;  // run, pause: seconds; drag: x1 y1 x2 y2 seconds; wheel: notches
  std::string path;             // tap: the control's path under its window
};

// One command a line; blank lines and lines beginning with # are skipped. Nullopt, with
// "script line N: ..." in `error`, at the first line that is not a command as the usage gives it.
std::optional<std::vector<ScriptCommand>> ReadScript(std::istream& script, std::string& error);
// The same from a file; "cannot read FILE" when it cannot be opened or is a folder.
std::optional<std::vector<ScriptCommand>> ReadScriptFile(const std::filesystem::path& file,
                                                         std::string& error);

}  // namespace rw::app
