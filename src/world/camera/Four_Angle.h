#pragma once

namespace Quenvar::QVCamera {

// The corners of a camera area; corner lists always come in this order.
enum class Four_Angle { rightBot = 0, leftBot = 1, leftTop = 2, rightTop = 3 };

}  // namespace Quenvar::QVCamera
