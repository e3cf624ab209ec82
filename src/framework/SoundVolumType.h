#pragma once

namespace rw {

// How loud a one-shot plays: Small 0.2, Mid 0.4, Loud at the sound volume of the settings.
enum class SoundVolumType { Small = 0, Mid = 1, Loud = 2 };

}  // namespace rw
