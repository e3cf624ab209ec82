// Handing the run over to the window program, which alone links the desktop front end.
#pragma once

namespace rw::app {

// When this build has a window program and the environment names a display, replaces this process
// with the window program beside it, with the same arguments; returns only when it does not (no
// window program, no display, or the exec failed, which is reported on stderr).
void ExecWindowProgram(char** argv);

}  // namespace rw::app
