#pragma once

#include "framework/BaseWindowWrapper.h"

namespace rw {

// The main screen, open during the whole of play.
class MainWindow : public BaseWindowWrapper<MainWindow> {};

}  // namespace rw
