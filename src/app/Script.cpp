/*
 * Reads commands, one to a line, into a list to be played in order. ReadScriptFile opens the file
 * and hands it to ReadScript, which looks up each line's first word in kForms and has
 * ReadArguments check the rest. The first bad line ends the reading with an error, so a caller
 * gets the whole script or none of it.
 */
#include "app/Script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "engine/core/NumberText.h"

namespace rw::app {
namespace {

struct CommandForm {
  const char* name;
  ScriptCommand::Kind kind;
  const char* usage;
  int numbers;       // how many numbers follow the name; -1: a path does
  bool lastSeconds;  // the last number is a duration
};

// A new command needs a row here and its name in the unknown-command message, which is written out
// separately.
constexpr CommandForm kForms[] = {
    {"run", ScriptCommand::Kind::Run, "run SECONDS", 1, true},
    {"tap", ScriptCommand::Kind::Tap, "tap PATH", -1, false},
    {"drag", ScriptCommand::Kind::Drag, "drag X1 Y1 X2 Y2 SECONDS", 5, true},
    {"wheel", ScriptCommand::Kind::Wheel, "wheel NOTCHES", 1, false},
    {"pause", ScriptCommand::Kind::Pause, "pause SECONDS", 1, true},
    {"restart", ScriptCommand::Kind::Restart, "restart", 0, false},
    {"quit", ScriptCommand::Kind::Quit, "quit", 0, false},
};

// The words after the command as `form` wants them, or false.
bool ReadArguments(const CommandForm& form, std::istringstream& words, ScriptCommand& command) {
  if (form.numbers < 0) {
    // The path is the rest of the line, so it may contain spaces. Trimming the end also removes
    // the carriage return of a Windows line ending.
    std::getline(words >> std::ws, command.path);
    while (!command.path.empty() && std::isspace(static_cast<unsigned char>(command.path.back())))
      command.path.pop_back();
    return !command.path.empty();
  }
  std::string word;
  while (words >> word) {
    double value = 0;
    // True when the word at hand fills the final place. In a drag the four coordinates may be
    // negative, but the fifth number must pass ParseSeconds.
    bool last = static_cast<int>(command.numbers.size()) == form.numbers - 1;
    bool ok = last && form.lastSeconds ? ParseSeconds(word, value)
                                       : engine::TryParseDouble(word, value) && std::isfinite(value);
    // A surplus word fails here; too few words fail at the final return.
    if (!ok || static_cast<int>(command.numbers.size()) == form.numbers) return false;
    command.numbers.push_back(value);
  }
  return static_cast<int>(command.numbers.size()) == form.numbers;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ReadScript(std::istream& script, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::string text;
  int number = 0;
  while (std::getline(script, text)) {
    // Counts blank and comment lines too, so errors give the line an editor shows.
    ++number;
    // Editors may begin a UTF-8 file with a byte order mark.
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::istringstream words(text);
    std::string name;
    if (!(words >> name) || name[0] == '#') continue;
    const CommandForm* form = nullptr;
    for (const CommandForm& candidate : kForms) {
      if (name == candidate.name) form = &candidate;
    }
    std::string where = "script line " + engine::IntToText(number) + ": ";
    if (!form) {
      error = where + "unknown command \"" + name + "\" (run, tap, drag, wheel, pause, restart, quit)";
      return std::nullopt;
    }
    ScriptCommand command{form->kind, number, {}, {}};
    if (!ReadArguments(*form, words, command)) {
      error = where + "\"" + text + "\" should read " + form->usage +
              (form->lastSeconds ? " (SECONDS not negative)" : "");
      return std::nullopt;
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

std::optional<std::vector<ScriptCommand>> ReadScriptFile(const std::filesystem::path& file,
                                                         std::string& error) {
  std::error_code ignored;
  std::ifstream script(file);
  // A folder can open as a stream without an error on some systems, hence the second test.
  if (!script || std::filesystem::is_directory(file, ignored)) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  auto commands = ReadScript(script, error);
  if (!commands) error = file.string() + ", " + error;
  return commands;
}

}  // namespace rw::app
