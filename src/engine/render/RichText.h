// The colour markup a text may carry ("<color=#FF4B4BFF>X4</color>"), taken out before it is drawn.
#pragma once

#include <string>
#include <string_view>

namespace engine::render {

// The text without its colour tags: every "<color=VALUE>" (a value without angle brackets) and every
// "</color>"; anything else, an unclosed tag too, stays as it is.
std::string WithoutColourTags(std::string_view text);

}  // namespace engine::render
