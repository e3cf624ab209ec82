#include "engine/render/RichText.h"

namespace engine::render {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// The length of the colour tag at the start of `rest`, 0 when none begins there.
std::size_t TagAt(std::string_view rest) {
  if (rest.starts_with(kClose)) return kClose.size();
  if (!rest.starts_with(kOpen)) return 0;
  const std::size_t end = rest.find_first_of("<>", kOpen.size());
  return end != std::string_view::npos && rest[end] == '>' ? end + 1 : 0;
}

}  // namespace

std::string WithoutColourTags(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t tag = text[i] == '<' ? TagAt(text.substr(i)) : 0;
    if (tag > 0) {
      i += tag;
    } else {
      plain += text[i++];
    }
  }
  return plain;
}

}  // namespace engine::render
