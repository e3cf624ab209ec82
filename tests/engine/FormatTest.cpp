/*
 * Checks text formatting at two levels with tables of input and expected text. Composite patterns
 * go through TryFormat, which returns false on a bad pattern, and through Format, which logs an
 * error and returns the pattern unchanged. Single numbers go through FormatArg::AppendTo by way of
 * ExpectNumberCases, covering standard and custom formats, rounding, signs and special values. One
 * test has no expected texts and instead compares two formatting paths with each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct CompositeCase {
  const char* pattern;
  std::vector<FormatArg> args;
  // Left empty in the tables of failing patterns, which check the return value only.
  const char* expected;
};

TEST(FormatTest, CompositeItemsAndEscapes) {
  // Width pads but never cuts, a negative width pads on the right, and characters count rather
  // than bytes: the two Chinese characters get two spaces to fill four. Text ignores a number
  // format, and a null string prints as nothing. In "{{{0}}}" the outer pairs become single braces
  // around the item.
  const std::vector<CompositeCase> cases = {
      {"Bam_{0}_{1}_{2}", {3, 0, "FLOOR_LEVEL"}, "Bam_3_0_FLOOR_LEVEL"},
      {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
      {"{0:000}", {7}, "007"},
      {"{0:000}", {1234}, "1234"},
      {"{0:000}", {-7}, "-007"},
      {"{{{0}}}", {5}, "{5}"},
      {"{{0}}", {5}, "{0}"},
      {"{0,5}|", {42}, "   42|"},
      {"{0,-5}|", {42}, "42   |"},
      {"{0, 5 }|", {42}, "   42|"},
      {"{0 ,-4:0.0}|", {2.25}, "2.3 |"},
      {"{0,2}", {"abcdef"}, "abcdef"},
      {"[{0,4}]", {"金币"}, "[  金币]"},
      {"{0:000}", {"text"}, "text"},
      {"{0} {1}", {true, false}, "True False"},
      {"{0}{1}", {'x', std::string("yz")}, "xyz"},
      {"{0}", {std::string_view("view")}, "view"},
      {"{0}", {static_cast<const char*>(nullptr)}, ""},
      {"no items", {}, "no items"},
      {"", {}, ""},
      {"{0:}", {1.5}, "1.5"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(TryFormat(c.pattern, c.args, out)) << c.pattern;
    EXPECT_EQ(out, c.expected) << c.pattern;
  }
}

TEST(FormatTest, MalformedPatternsFailLikeFormatException) {
  // A space is refused before the index though accepted after it, an index needs a matching
  // argument even when its format is fine, and an index too large for an int must fail rather than
  // wrap round to a valid one.
  const std::vector<CompositeCase> cases = {
      {"{", {1}, ""},
      {"}", {1}, ""},
      {"a{0", {1}, ""},
      {"{0}}", {1}, ""},
      {"{0", {1}, ""},
      {"{5}", {1}, ""},
      {"{1}", {1}, ""},
      {"{-1}", {1}, ""},
      {"{a}", {1}, ""},
      {"{ 0}", {1}, ""},
      {"{}", {1}, ""},
      {"{0,}", {1}, ""},
      {"{0,-}", {1}, ""},
      {"{0,5x}", {1}, ""},
      {"{0:000", {1}, ""},
      {"{0:0{0}", {1}, ""},
      {"{0}", {}, ""},
      {"{0:000}", {}, ""},
      {"{99999999999}", {1}, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(TryFormat(c.pattern, c.args, out)) << c.pattern;
  }
}

TEST(FormatTest, FormatStringThatDoesNotApplyToItsArgumentFails) {
  // These patterns are well formed, so the failure comes from the argument: D and X take integers
  // only, R takes no integer, and Q and Z are not known formats.
  const std::vector<CompositeCase> cases = {
      {"{0:D}", {1.5}, ""}, {"{0:X}", {2.0}, ""}, {"{0:D2}", {1.5f}, ""},
      {"{0:R}", {3}, ""},   {"{0:Q}", {3}, ""},   {"{0:Z2}", {3.0}, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(TryFormat(c.pattern, c.args, out)) << c.pattern;
  }
}

TEST(FormatTest, FailureIsLoggedAndGivesThePattern) {
  CapturingLogSink log;
  EXPECT_EQ(Format("Gold {0} of {1}", 5), "Gold {0} of {1}");
  EXPECT_EQ(Format("{0", 5), "{0");
  // One record for each failed call: the first lacks an argument for {1}, the second a closing
  // brace.
  ASSERT_EQ(log.Records().size(), 2u);
  EXPECT_EQ(log.Records()[0].type, LogType::Error);
  EXPECT_TRUE(log.Contains(LogType::Error, "Gold {0} of {1}"));

  log.Clear();
  EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
  EXPECT_TRUE(log.Records().empty());
}

struct NumberCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

void ExpectNumberCases(const std::vector<NumberCase>& cases) {
  for (const auto& c : cases) {
    // AppendTo adds to what is there, so each case needs an empty string of its own.
    std::string out;
    EXPECT_TRUE(c.value.AppendTo(out, c.format)) << c.format << " expected " << c.expected;
    EXPECT_EQ(out, c.expected) << c.format;
  }
}

TEST(FormatTest, DoublesRoundTheir15DigitTextHalfAwayFromZero) {
  // Rounding takes two steps: first to 15 significant digits, then from that text to the decimals
  // asked for. 123456789.123456789 becomes 123456789.123457 and then 123456789.12346. R and G17
  // skip the 15-digit step and can show up to 17 digits.
  ExpectNumberCases({
      {0.45, "#0.0", "0.5"},
      {2.5, "#0", "3"},
      {-2.5, "#0", "-3"},
      {0.5, "#0", "1"},
      {1.5, "#0", "2"},
      {999.96, "#0.0", "1000.0"},
      {999.6, "#0", "1000"},
      {999.4, "#0", "999"},
      // The binary values lie just below the ties; their 15-digit texts are the ties.
      {1.005, "0.00", "1.01"},
      {2.675, "F2", "2.68"},
      {0.285, "0.00", "0.29"},
      {0.125, "0.00", "0.13"},
      {123456.5, "#0", "123457"},
      {1234.5, "#0.0", "1234.5"},
      {123456789.123456789, "#0.00000", "123456789.12346"},
      {0.1 + 0.2, "", "0.3"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
      {0.1, "G17", "0.10000000000000001"},
      {1e23, "#0", "100000000000000000000000"},
  });
}

// Fixed texts of amounts from 1 up to 10^15 have their own way to the digits: they must read as
// the patterns with as many decimals do, at the ties of the 15-digit text, of the decimals and of
// the first digit, over every decade and on both sides of 10^15.
TEST(FormatTest, FixedDecimalsOfAmountsReadAsTheirPatterns) {
  // The steps treat ties differently: an exact tie at the 15th digit goes to the even neighbour,
  // while a tie in the resulting text goes away from zero, as with 9.995 giving 10.00.
  ExpectNumberCases({
      {100000000000000.5, "F0", "100000000000000"},  // a tie of the 15th digit goes to even
      {100000000000001.5, "F0", "100000000000002"},
      {99999.9999999999995, "F2", "100000.00"},
      {9.995, "F2", "10.00"},  // just below the tie in binary, the tie in 15 digits
      {9.994999, "F2", "9.99"},
      {-2.675, "F2", "-2.68"},
      {1.05, "F1", "1.1"},
      {1, "F2", "1.00"},
      {999999999999999.0, "F1", "999999999999999.0"},
      {1e15, "F0", "1000000000000000"},
      {123.456, "f", "123.46"},
  });
  // Both arrays are indexed by the number of decimals and must stay in step.
  const char* const patterns[] = {"0", "0.0", "0.00"};
  const char* const fixed[] = {"F0", "F1", "F2"};
  std::vector<double> amounts;
  // Powers of ten up to 10^15 are exact in a double, so the loop runs 16 times and its last decade
  // lies past the 15-digit limit.
  for (double decade = 1; decade < 1e16; decade *= 10) {
    for (double step : {1.0, 1.005, 1.0449999, 1.5, 2.675, 3.14159265358979, 4.35, 7.777777777777777, 9.995,
                        9.9999999999999982}) {
      amounts.push_back(decade * step);
      // The closest doubles on either side of each amount show whether the two paths switch at
      // exactly the same value.
      amounts.push_back(std::nextafter(decade * step, 0.0));
      amounts.push_back(std::nextafter(decade * step, 1e300));
      amounts.push_back(-decade * step);
    }
  }
  for (double amount : amounts) {
    for (int decimals = 0; decimals < 3; ++decimals) {
      std::string expected;
      std::string out;
      ASSERT_TRUE(FormatArg(amount).AppendTo(expected, patterns[decimals]));
      ASSERT_TRUE(FormatArg(amount).AppendTo(out, fixed[decimals]));
      // 17 digits identify the double exactly, so a failing amount can be reproduced from the
      // message.
      EXPECT_EQ(out, expected) << std::setprecision(17) << amount << " " << fixed[decimals];
    }
  }
}

TEST(FormatTest, NegativeZeroAndZeroShowNoSign) {
  // The sign is decided after rounding: -0.04 with one decimal is 0.0, but with two it keeps its
  // minus. For the same reason -0.4 with "0;(0)" uses the first section, not the one for
  // negatives.
  ExpectNumberCases({
      {-0.04, "#0.0", "0.0"},
      {-0.4, "#0", "0"},
      {-0.0, "", "0"},
      {-0.0, "#0.0", "0.0"},
      {-0.001, "F2", "0.00"},
      {-0.001, "N1", "0.0"},
      {-0.04, "#0.00", "-0.04"},
      {0.0, "#0", "0"},
      {0.0, "#.##", ""},
      {0, "#0", "0"},
      {-0.4, "0;(0)", "0"},
  });
}

TEST(FormatTest, NonFiniteValuesIgnoreTheFormat) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  // Even D is accepted here, although it fails for a finite double such as 1.5.
  ExpectNumberCases({
      {kInf, "", "Infinity"},
      {-kInf, "#0.0", "-Infinity"},
      {nan, "F2", "NaN"},
      {kInf, "D", "Infinity"},
      {std::numeric_limits<float>::infinity(), "", "Infinity"},
      {-std::numeric_limits<float>::infinity(), "E", "-Infinity"},
      {std::nanf(""), "0", "NaN"},
  });
}

TEST(FormatTest, StandardFormatsOfDoubles) {
  // E writes at least three exponent digits and G at least two, and the case of the format letter
  // carries over to the exponent. G3 turns to an exponent for 1234.5678 because three digits
  // cannot reach the units. P multiplies by 100 before rounding: -0.39678 becomes -39.678 and then
  // -39.7 %.
  ExpectNumberCases({
      {1234.5678, "F", "1234.57"},
      {1234.5678, "F0", "1235"},
      {1234.5678, "f1", "1234.6"},
      {-1234.5678, "N", "-1,234.57"},
      {1234567.891, "N0", "1,234,568"},
      {0.5, "N3", "0.500"},
      {1234.5678, "E", "1.234568E+003"},
      {1234.5678, "e2", "1.23e+003"},
      {-0.00012, "E1", "-1.2E-004"},
      {0.0, "E2", "0.00E+000"},
      {1234.5678, "G", "1234.5678"},
      {1234.5678, "G3", "1.23E+03"},
      {0.0001, "G", "0.0001"},
      {0.00001, "g", "1e-05"},
      {0.256, "P", "25.60 %"},
      {-0.39678, "P1", "-39.7 %"},
      {12.5, "P0", "1,250 %"},
      {1e20, "R", "1E+20"},
      {123456789012345678.0, "R", "1.2345678901234568E+17"},
  });
}

TEST(FormatTest, CustomFormats) {
  // Each comma after the last integer digit divides by 1000, so "#,##0,," turns 1234567890 into
  // 1234.56789 and prints 1,235. An empty second section sends negatives back to the first with
  // their minus, and a negative that rounds to zero takes the third, as -0.001 does with 'nil'.
  ExpectNumberCases({
      {1234567.891, "#,##0", "1,234,568"},
      {-1234.567, "#,##0.00", "-1,234.57"},
      {12.0, "#,##0", "12"},
      {1234567890.0, "#,##0,,", "1,235"},
      {1234567890.0, "0,", "1234568"},
      {1.5, "00.00", "01.50"},
      {1.0, "0.##", "1"},
      {1.256, "0.##", "1.26"},
      {0.256, "0.0%", "25.6%"},
      {5.0, "'$'#0", "$5"},
      {5.0, "\\#0", "#5"},
      {5.0, "#0\" units\"", "5 units"},
      {12345.0, "0.###E+0", "1.235E+4"},
      {12345.0, "0.0e0", "1.2e4"},
      {0.00012, "0.0E-00", "1.2E-04"},
      {-5.0, "0;(0)", "(5)"},
      {0.0, "0;(0);'zero'", "zero"},
      {5.0, "0;(0);'zero'", "5"},
      {-5.0, "0;;'zero'", "-5"},
      {-0.001, "0.0;(0.0);'nil'", "nil"},
      {7.0, "x#0y", "x7y"},
      {123.0, "#", "123"},
      {1e20, "#0.0", "100000000000000000000.0"},
  });
}

TEST(FormatTest, Integers) {
  // Hexadecimal shows the value in the width of its own type, so -1 gives two, four, eight or
  // sixteen digits. D5 counts digits without the sign. The largest uint64_t must keep all twenty
  // digits, which a double could not hold, and an unsigned char prints as a number, unlike a char.
  ExpectNumberCases({
      {42, "", "42"},
      {-42, "D5", "-00042"},
      {42, "d1", "42"},
      {-1, "X", "FFFFFFFF"},
      {static_cast<int16_t>(-1), "X", "FFFF"},
      {static_cast<int8_t>(-1), "x", "ff"},
      {static_cast<int64_t>(-1), "X", "FFFFFFFFFFFFFFFF"},
      {255u, "x4", "00ff"},
      {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
      {std::numeric_limits<uint64_t>::max(), "", "18446744073709551615"},
      {std::numeric_limits<uint64_t>::max(), "N0", "18,446,744,073,709,551,615"},
      {1234567, "N0", "1,234,567"},
      {5, "F", "5.00"},
      {12345, "G3", "1.23E+04"},
      {12345, "E2", "1.23E+004"},
      {1, "P0", "100 %"},
      {1234567, "#,##0", "1,234,567"},
      {-12, "0000", "-0012"},
      {1500, "#0,.0", "1.5"},
      {static_cast<unsigned char>(200), "", "200"},
  });
}

TEST(FormatTest, DefaultTextOfFloatsAndDoubles) {
  // The default is 15 significant digits for a double and 7 for a float. 16777216 has eight
  // digits, so as a float it is rounded and takes an exponent. 0.45f lies just below 0.45, but its
  // 7-digit text is the tie, which rounds up to 0.5.
  ExpectNumberCases({
      {0.1, "", "0.1"},
      {1.0 / 3.0, "", "0.333333333333333"},
      {2.0 / 3.0, "", "0.666666666666667"},
      {1e20, "", "1E+20"},
      {1e-5, "", "1E-05"},
      {0.1f, "", "0.1"},
      {1.0f / 3.0f, "", "0.3333333"},
      {16777216.0f, "", "1.677722E+07"},
      {0.1f, "R", "0.1"},
      {0.45f, "#0.0", "0.5"},
  });
}

}  // namespace
}  // namespace engine
