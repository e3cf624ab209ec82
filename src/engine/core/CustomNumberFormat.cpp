/*
 * Writes a number, held as decimal digits, in two passes over one section of a format text. The
 * first pass counts placeholders and finds the point, scaling, grouping and exponent. The number
 * is then scaled and rounded to that layout before any output, since rounding can turn it into
 * zero and move it to another section. The second pass walks the section again and puts digits in
 * place of placeholders. Both passes have to skip quotes, escapes and exponents alike, or the
 * counts of the first would not fit the second.
 */
#include "engine/core/CustomNumberFormat.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/NumberFormat.h"

namespace engine {
namespace {

// The format text read like a terminated string: '\0' past its end.
class FormatText {
 public:
  explicit FormatText(std::string_view text) : text_(text) {}
  // Looking ahead is therefore fine at any position, and a '\0' inside the text ends the format
  // just as its real end does.
  char operator[](size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

 private:
  std::string_view text_;
};

// Start of section 0 (positive), 1 (negative) or 2 (zero); 0 when the section is absent or empty.
size_t FindSection(const FormatText& f, int section) {
  if (section == 0) return 0;
  size_t src = 0;
  for (;;) {
    const char ch = f[src++];
    switch (ch) {
      case '\'':
      case '"':
        while (f[src] != '\0' && f[src++] != ch) {
        }
        break;
      case '\\':
        if (f[src] != '\0') ++src;
        break;
      case ';':
        if (--section != 0) break;
        // In "0;(0);zero" section 1 starts at 2 and section 2 at 6. In "0;;zero" section 1 is
        // empty, so a negative number falls back to section 0.
        if (f[src] != '\0' && f[src] != ';') return src;
        return 0;
      case '\0':
        return 0;
      default:
        break;
    }
  }
}

// What one section asks for, read before any digit is written.
struct SectionLayout {
  int digitCount = 0;        // '0' and '#' placeholders
  int decimalPos = -1;       // placeholders before the decimal point
  int firstDigit = INT_MAX;  // placeholder index of the first '0'
  int lastDigit = 0;         // placeholder count up to the last '0'
  bool scientific = false;
  bool groupSeparators = false;
  int scaleAdjust = 0;  // powers of ten from '%' and from scaling commas
};

SectionLayout ReadLayout(const FormatText& f, size_t section) {
  SectionLayout layout;
  int thousandPos = -1;
  int thousandCount = 0;
  size_t src = section;
  char ch;
  while ((ch = f[src++]) != '\0' && ch != ';') {
    switch (ch) {
      case '#':
        ++layout.digitCount;
        break;
      case '0':
        if (layout.firstDigit == INT_MAX) layout.firstDigit = layout.digitCount;
        ++layout.digitCount;
        layout.lastDigit = layout.digitCount;
        break;
      case '.':
        if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
        break;
      case ',':
        // Adjacent commas share one position and are counted. A comma at a later position shows
        // that the earlier ones stood between digits, so they mean grouping.
        if (layout.digitCount > 0 && layout.decimalPos < 0) {
          if (thousandPos >= 0) {
            if (thousandPos == layout.digitCount) {
              ++thousandCount;
              break;
            }
            layout.groupSeparators = true;
          }
          thousandPos = layout.digitCount;
          thousandCount = 1;
        }
        break;
      case '%':
        layout.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        while (f[src] != '\0' && f[src++] != ch) {
        }
        break;
      case '\\':
        if (f[src] != '\0') ++src;
        break;
      case 'E':
      case 'e':
        // The exponent's zeros are consumed here so that they do not count as digit placeholders.
        if (f[src] == '0' || ((f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
          while (f[++src] == '0') {
          }
          layout.scientific = true;
        }
        break;
      default:
        break;
    }
  }
  if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
  if (thousandPos >= 0) {
    // "0,," ends at the decimal point and scales by -6, so 1234567 is written as 1. In "#,##0" the
    // comma sits at 1 and the point at 4, so it groups.
    if (thousandPos == layout.decimalPos) {
      layout.scaleAdjust -= thousandCount * 3;
    } else {
      layout.groupSeparators = true;
    }
  }
  return layout;
}

}  // namespace

std::string FormatCustomNumber(DecimalDigits number, std::string_view format) {
  const FormatText f(format);
  size_t section = FindSection(f, number.IsZero() ? 2 : number.negative ? 1 : 0);
  SectionLayout layout;
  // Runs at most twice: a number rounded to zero leaves through the zero branch on the second
  // pass, with the layout of its new section.
  for (;;) {
    layout = ReadLayout(f, section);
    if (number.IsZero()) {
      number.scale = 0;
      break;
    }
    number.scale += layout.scaleAdjust;
    // 12.345 has scale 2, so "0.0" keeps 2 + 2 - 1 = 3 digits and gives 12.3. An exponent format
    // keeps one digit per placeholder, whatever the size of the number.
    number.Round(layout.scientific ? layout.digitCount
                                   : number.scale + layout.digitCount - layout.decimalPos);
    if (!number.IsZero()) break;
    // Rounded to zero: the zero section, when there is one, writes it.
    const size_t zeroSection = FindSection(f, 2);
    if (zeroSection == section) break;
    section = zeroSection;
  }

  const int decimalPos = layout.decimalPos;
  // Integer places forced by '0' and (negative) fraction places forced by '0'.
  const int firstDigit = layout.firstDigit < decimalPos ? decimalPos - layout.firstDigit : 0;
  const int lastDigit = layout.lastDigit > decimalPos ? decimalPos - layout.lastDigit : 0;
  // digPos is the place of the next digit, falling to 0 at the decimal point and below it in the
  // fraction. adjust is the surplus of integer digits over placeholders or, when negative, the
  // placeholders to pass before the first digit: 5 under "000" starts with 3 and -2.
  int digPos = layout.scientific ? decimalPos : std::max(number.scale, decimalPos);
  int adjust = layout.scientific ? 0 : number.scale - decimalPos;

  // Integer places after which a group separator follows, counted from the decimal point.
  std::vector<int> separatorPlaces;
  if (layout.groupSeparators) {
    const int totalDigits = digPos + std::min(adjust, 0);
    // Forced zeros count too: 12 under "0,000" becomes 0,012, while under "#,##0" it gets no
    // separator.
    const int integerDigits = std::max(firstDigit, totalDigits);
    for (int place = 3; integerDigits > place; place += 3) separatorPlaces.push_back(place);
  }
  int separatorIndex = static_cast<int>(separatorPlaces.size()) - 1;

  std::string out;
  if (number.negative && section == 0) out += '-';
  size_t next = 0;
  const auto hasDigit = [&] { return next < number.digits.size(); };
  const auto writeDigit = [&](char digit) {
    out += digit;
    if (separatorIndex >= 0 && digPos > 1 && digPos == separatorPlaces[separatorIndex] + 1) {
      out += ',';
      --separatorIndex;
    }
  };

  bool decimalWritten = false;
  bool scientific = layout.scientific;
  size_t src = section;
  char ch;
  while ((ch = f[src++]) != '\0' && ch != ';') {
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // The number has more integer digits than the format has placeholders: all go first.
      while (adjust > 0) {
        // Trailing zeros are not stored: 1200 is "12" with scale 4, so the missing places are
        // filled here.
        writeDigit(hasDigit() ? number.digits[next++] : '0');
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char digit;
        if (adjust < 0) {
          ++adjust;
          digit = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros go on only up to the last '0' placeholder: 1.5 under
          // "0.00#" gives 1.50.
          digit = hasDigit() ? number.digits[next++] : digPos > lastDigit ? '0' : '\0';
        }
        if (digit != '\0') writeDigit(digit);
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // No point is written when nothing follows it: 5 under "0.##" is just 5.
        if (lastDigit < 0 || (decimalPos < layout.digitCount && hasDigit())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (f[src] != '\0') {
          const char literal = f[src++];
          if (literal == ch) break;
          out += literal;
        }
        break;
      case '\\':
        if (f[src] != '\0') out += f[src++];
        break;
      case 'E':
      case 'e': {
        // Only the first exponent is filled in; a later one is copied with its sign and zeros.
        if (!scientific) {
          out += ch;
          if (f[src] == '+' || f[src] == '-') out += f[src++];
          while (f[src] == '0') out += f[src++];
          break;
        }
        bool positiveSign = false;
        int minDigits = 0;
        if (f[src] == '0') {
          ++minDigits;
        } else if (f[src] == '+' && f[src + 1] == '0') {
          positiveSign = true;
        } else if (!(f[src] == '-' && f[src + 1] == '0')) {
          out += ch;
          break;
        }
        while (f[++src] == '0') ++minDigits;
        minDigits = std::min(minDigits, 10);
        // 1234 under "0.00E+00" has scale 4 and one integer placeholder, so the exponent is 3:
        // 1.23E+03.
        const int exponent = number.IsZero() ? 0 : number.scale - decimalPos;
        AppendExponent(out, exponent, ch, minDigits, positiveSign);
        scientific = false;
        break;
      }
      default:
        out += ch;
        break;
    }
  }
  return out;
}

}  // namespace engine
