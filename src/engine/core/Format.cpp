/*
 * Fills a pattern such as "{0,-8:0.00}" by alternating between literal text and items until the
 * pattern ends. One reader is shared by both steps, and each leaves it exactly where the other
 * must continue. An item is formatted into a string of its own, then padded and appended.
 * Malformed items, missing arguments and refused number formats all stop the work with false,
 * which the outermost function turns into a log entry and the raw pattern.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Indices and alignments stop growing here; a longer number is a malformed item.
constexpr int kMaxItemNumber = 1000000;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Length of UTF-8 text in UTF-16 code units, the unit alignment counts in.
size_t Utf16Length(std::string_view text) {
  size_t length = 0;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // Continuation bytes are not counted, and a lead byte from 0xF0 up counts twice because such
    // characters need a surrogate pair: "é" is 1, an emoji such as U+1F600 is 2.
    if ((byte & 0xC0) != 0x80) ++length;
    if (byte >= 0xF0) ++length;
  }
  return length;
}

void AppendAligned(std::string& out, std::string_view text, int width, bool leftAligned) {
  const size_t length = Utf16Length(text);
  // Text longer than the width is kept whole. The comparison comes first because the unsigned
  // subtraction would wrap.
  const size_t padding = static_cast<size_t>(width) > length ? width - length : 0;
  if (!leftAligned) out.append(padding, ' ');
  out += text;
  if (leftAligned) out.append(padding, ' ');
}

class PatternReader {
 public:
  explicit PatternReader(std::string_view pattern) : pattern_(pattern) {}

  bool AtEnd() const { return pos_ >= pattern_.size(); }
  // Peek and Take do not check the end; callers test AtEnd first.
  char Peek() const { return pattern_[pos_]; }
  char Take() { return pattern_[pos_++]; }
  void SkipSpaces() {
    while (!AtEnd() && Peek() == ' ') ++pos_;
  }
  // A run of digits; false when there is none or the pattern ends right after it.
  bool ReadNumber(int& value) {
    if (AtEnd() || !IsDigit(Peek())) return false;
    value = 0;
    do {
      // The limit is tested before each further digit, so the value never exceeds 9999999 and
      // cannot overflow. A digit left over then fails in the caller, which expects other
      // characters.
      value = value * 10 + (Take() - '0');
    } while (!AtEnd() && IsDigit(Peek()) && value < kMaxItemNumber);
    return !AtEnd();
  }

 private:
  std::string_view pattern_;
  size_t pos_ = 0;
};

enum class LiteralEnd { PatternEnd, Item, Error };

// Literal text up to the end of the pattern or the '{' of the next item, which it consumes.
LiteralEnd ReadLiteral(PatternReader& reader, std::string& out) {
  while (!reader.AtEnd()) {
    const char ch = reader.Take();
    if (ch == '}') {
      // Doubled braces stand for one brace, so "}}" writes '}' while a single '}' is an error.
      if (reader.AtEnd() || reader.Peek() != '}') return LiteralEnd::Error;
      reader.Take();
    } else if (ch == '{') {
      if (reader.AtEnd() || reader.Peek() != '{') return LiteralEnd::Item;
      reader.Take();
    }
    out += ch;
  }
  return LiteralEnd::PatternEnd;
}

// The rest of an item after its '{'; appends the formatted argument.
bool ReadItem(PatternReader& reader, std::span<const FormatArg> args, std::string& out) {
  int index = 0;
  // An index without an argument fails, but arguments that no item uses are accepted.
  if (!reader.ReadNumber(index) || static_cast<size_t>(index) >= args.size()) return false;
  reader.SkipSpaces();
  int width = 0;
  bool leftAligned = false;
  if (!reader.AtEnd() && reader.Peek() == ',') {
    reader.Take();
    reader.SkipSpaces();
    if (!reader.AtEnd() && reader.Peek() == '-') {
      leftAligned = true;
      reader.Take();
    }
    if (!reader.ReadNumber(width)) return false;
  }
  reader.SkipSpaces();
  std::string format;
  if (!reader.AtEnd() && reader.Peek() == ':') {
    reader.Take();
    // Braces are doubled inside the format part too: "{0:0}}}" has the format "0}".
    for (;;) {
      if (reader.AtEnd()) return false;
      const char ch = reader.Take();
      if (ch == '{') {
        if (reader.AtEnd() || reader.Peek() != '{') return false;
        reader.Take();
      } else if (ch == '}') {
        if (reader.AtEnd() || reader.Peek() != '}') break;
        reader.Take();
      }
      format += ch;
    }
  } else {
    if (reader.AtEnd() || reader.Take() != '}') return false;
  }
  // The length must be known before padding can go in front, hence the separate string.
  std::string text;
  if (!args[index].AppendTo(text, format)) return false;
  AppendAligned(out, text, width, leftAligned);
  return true;
}

}  // namespace

bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
  if (const auto* integer = std::get_if<IntegerValue>(&value_)) return FormatInteger(*integer, format, out);
  if (const auto* number = std::get_if<double>(&value_)) return FormatDouble(*number, format, out);
  if (const auto* number = std::get_if<float>(&value_)) return FormatFloat(*number, format, out);
  // Flags and strings ignore the format text, so no format makes them fail.
  if (const auto* flag = std::get_if<bool>(&value_)) {
    out += *flag ? "True" : "False";
    return true;
  }
  out += std::get<std::string>(value_);
  return true;
}

bool TryFormat(std::string_view pattern, std::span<const FormatArg> args, std::string& out) {
  // On failure out keeps the text written so far. The pattern must not be a view into out, which
  // is cleared before reading starts.
  out.clear();
  PatternReader reader(pattern);
  for (;;) {
    switch (ReadLiteral(reader, out)) {
      case LiteralEnd::PatternEnd:
        return true;
      case LiteralEnd::Error:
        return false;
      case LiteralEnd::Item:
        if (!ReadItem(reader, args, out)) return false;
        break;
    }
  }
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  if (TryFormat(pattern, args, out)) return out;
  Log::Error("Format failed: \"" + std::string(pattern) + "\"");
  // Callers still get something to show, with the items left unfilled.
  return std::string(pattern);
}

}  // namespace engine
