/*
 * Counts each message text in one process-wide map, which grows with each distinct text until
 * ResetRepeatedLog clears it.
 */
#include "engine/core/RepeatedLog.h"

#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::string, long long>& Seen() {
  static std::unordered_map<std::string, long long> seen;
  return seen;
}

// Needs n above zero, because zero stays divisible by ten and the loop would never end.
bool IsPowerOfTen(long long n) {
  while (n % 10 == 0) n /= 10;
  return n == 1;
}

}  // namespace

std::string CutForLog(std::string_view text, std::size_t length) {
  if (text.size() <= length) return std::string(text);
  std::size_t cut = length;
  // Never split a UTF-8 sequence: step back over continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void LogRepeated(LogType type, const std::string& message) {
  // The type is not part of the key, so the same text logged under two types shares one count.
  long long count = ++Seen()[message];
  if (count == 1) {
    Log::Write(type, message);
  } else if (IsPowerOfTen(count)) {
    Log::Write(type, message + " (" + std::to_string(count) + " times)");
  }
}

void ResetRepeatedLog() { Seen().clear(); }

}  // namespace engine
