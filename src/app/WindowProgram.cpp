/*
 * Locates the window program beside the running executable and replaces this process with it. A
 * check that fails returns silently, so the caller carries on here.
 */
#include "app/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rw::app {
namespace {

bool DisplayNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

void ExecWindowProgram([[maybe_unused]] char** argv) {
#ifdef RW_WINDOW_PROGRAM
  if (!DisplayNamed()) return;
  std::error_code error;
  // The link gives the executable's real path, whatever argv[0] or the working directory is.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  std::filesystem::path program = self.parent_path() / RW_WINDOW_PROGRAM;
  if (!std::filesystem::is_regular_file(program, error)) return;
  execv(program.c_str(), argv);
  // A successful execv does not return, so errno holds the reason here.
  std::fprintf(stderr, "riverworks: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
#endif
}

}  // namespace rw::app
