#pragma once

namespace rw {

// The screen canvas a window is put on, back to front.
enum class WindowType { Normal = 0, Modal = 1, Tips = 2, System = 3 };

}  // namespace rw
