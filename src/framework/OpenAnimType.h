#pragma once

namespace rw {

// How a window comes in (its open animation) or goes out (its close animation).
enum class OpenAnimType { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };

}  // namespace rw
