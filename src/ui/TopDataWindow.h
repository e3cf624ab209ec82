#pragma once

#include "framework/BaseWindowWrapper.h"

namespace rw {

// The currency bar over the main screen.
class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {};

}  // namespace rw
