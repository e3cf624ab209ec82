// Runs the riverworks program as a process without a display and collects what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/TempDataDir.h"

namespace rw::test {

// A run ended by a signal keeps -1 as its exit code, yet out and err still hold what it had
// written by then.
struct ProgramRun {
  int exitCode = -1;  // -1: it did not run or did not exit
  std::string out;
  std::string err;
};

// Binary mode keeps every byte as written. A file that can't be opened gives an empty string, not
// an error.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program with `args` and this process's environment less DISPLAY and WAYLAND_DISPLAY.
inline ProgramRun RunProgram(std::vector<std::string> args) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY="))
      environment.emplace_back(text);
  }
  args.insert(args.begin(), RW_PROGRAM);
  // These pointers refer to the strings' own storage, so both vectors must be complete before this
  // point and outlive the spawn. The null pointer at the end of each array marks where it stops.
  std::vector<char*> argv, envp;
  for (std::string& arg : args) argv.push_back(arg.data());
  for (std::string& entry : environment) envp.push_back(entry.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  // Output goes to files and not pipes, so a talkative child can't block on a full pipe while this
  // process waits. The directory must last until both files are read.
  engine::test::TempDataDir output;
  std::string outFile = (output.path() / "out").string(), errFile = (output.path() / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProgramRun run;
  pid_t pid;
  int status = 0;
  // The wait runs only if the spawn succeeded, and it has no time limit.
  if (posix_spawn(&pid, RW_PROGRAM, &actions, nullptr, argv.data(), envp.data()) == 0 &&
      waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadWholeFile(outFile);
  run.err = ReadWholeFile(errFile);
  return run;
}

}  // namespace rw::test
