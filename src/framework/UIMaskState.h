#pragma once

namespace rw {

// Whether a pooled window mask is free or lies behind an open window.
enum class UIMaskState { None = 0, Use = 1 };

}  // namespace rw
