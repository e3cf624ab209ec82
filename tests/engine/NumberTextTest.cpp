/*
 * Checks how doubles, floats and integers become text and how text is read back, mostly through
 * tables of inputs and expected results. The parsing functions return whether the text was
 * accepted and put the number into their second argument. Round trips tie both directions
 * together. The last fixture repeats samples under a locale with a decimal comma, since none of
 * the results may depend on the process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberTextTest, DoubleTextHasAtMost15SignificantDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // Plain digits are used from 0.0001 up to below 1E+15, and an exponent of at least two digits
  // outside that range. Rounding comes first, so 999999999999999.9 becomes 1E+15, and 0.1 + 0.2,
  // which is slightly above 0.3, becomes 0.3. Negative zero loses its sign.
  const std::vector<Case> cases = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {-1.5, "-1.5"},
      {1e20, "1E+20"},
      {-1e20, "-1E+20"},
      {1e-5, "1E-05"},
      {0.0001, "0.0001"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.9, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleToText(c.value), c.expected) << c.expected;
}

// Saved amounts from 1 up to 10^15 find their digits without the C formatter: their texts must be
// its "%.15G" texts, at the ties of the 15th digit, where rounding carries into a new digit and at
// the decades, on both sides of every value.
TEST(NumberTextTest, AmountTextsAreTheCGeneralTextsWith15Digits) {
  // The first two lie exactly halfway between two values of 15 digits. The last two lie on either
  // side of the point where rounding carries over to 1E+15.
  std::vector<double> values = {100000000000000.5, 100000000000001.5, 99999.99999999999, 999999999999999.4,
                                999999999999999.6};
  // The decades run from 1 to 1e15, so the steps above 1 also go past the upper end of the range.
  for (double decade = 1; decade < 1e16; decade *= 10) {
    for (double step :
         {1.0, 1.25, 1.0000000000000002, 2.675, 3.3333333333333335, 9.9999999999999982, 9.995}) {
      values.push_back(decade * step);
      // The neighbouring doubles below and above each value catch a rounding decision that is off
      // by the smallest step.
      values.push_back(std::nextafter(decade * step, 0.0));
      values.push_back(std::nextafter(decade * step, 1e300));
    }
  }
  for (double value : values) {
    for (double signedValue : {value, -value}) {
      char expected[40];
      // snprintf follows the process locale, so these texts have a point only while the locale is
      // "C", which CommaDecimalLocaleTest restores.
      std::snprintf(expected, sizeof(expected), "%.15G", signedValue);
      EXPECT_EQ(DoubleToText(signedValue), expected);
    }
  }
}

TEST(NumberTextTest, FloatTextHasAtMost7SignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  // 16777216 has eight digits, so the eighth is rounded away: 1.677722E+07.
  const std::vector<Case> cases = {
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {16777216.0f, "1.677722E+07"},
      {1e-5f, "1E-05"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {-2.5f, "-2.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.expected) << c.expected;
}

TEST(NumberTextTest, DoubleTextReadsBackAsThe15DigitValue) {
  const std::vector<double> values = {
      0.1, 1e20, 1e-5, 123456.789, -98765.4321e-200, 2.5e300, 1e-320, 1234567890123.45, 7.0 / 3.0};
  for (const double value : values) {
    double read = 0;
    ASSERT_TRUE(TryParseDouble(DoubleToText(value), read)) << DoubleToText(value);
    // The texts are compared, not the values, because digits past the 15th are lost: 7.0 / 3.0
    // reads back as 2.33333333333333.
    EXPECT_EQ(DoubleToText(read), DoubleToText(value));
  }
  // More than 15 digits come back rounded to 15, the last one to the nearest.
  double read = 0;
  ASSERT_TRUE(TryParseDouble(DoubleToText(123456789012345678.0), read));
  EXPECT_EQ(read, 123456789012346000.0);
  ASSERT_TRUE(TryParseDouble(DoubleToText(0.1 + 0.2), read));
  EXPECT_EQ(read, 0.3);
}

TEST(NumberTextTest, ParsesDoublesWithEnUsRules) {
  struct Case {
    const char* text;
    double expected;
  };
  const std::vector<Case> accepted = {
      {"1.5", 1.5},
      {" 1.5 ", 1.5},
      {"\t-2\r\n", -2.0},
      {"+3", 3.0},
      {"1E+20", 1e20},
      {"1e-5", 1e-5},
      {"2.5E3", 2500.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.25", -0.25},
      {"1,234.5", 1234.5},
      {"1,234,567", 1234567.0},
      // A comma is a group separator, never a decimal point.
      {"1,5", 15.0},
      {"0001", 1.0},
      {"1.79769313486231E+308", 1.79769313486231e308},
      {"Infinity", kInf},
      {"-Infinity", -kInf},
      {" infinity ", kInf},
      {"1e400", kInf},
      {"-1e400", -kInf},
      // Rounded up past the largest double.
      {"1.79769313486232E+308", kInf},
      {"1e-400", 0.0},
      {"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
  };
  for (const auto& c : accepted) {
    // None of the expected values is -7, so a call that returns true without storing a result
    // fails the comparison.
    double value = -7;
    ASSERT_TRUE(TryParseDouble(c.text, value)) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
  }
  // NaN is not equal to itself, so it cannot go through the table's comparison.
  double value = 0;
  ASSERT_TRUE(TryParseDouble("NaN", value));
  EXPECT_TRUE(std::isnan(value));
  ASSERT_TRUE(TryParseDouble("nan", value));
  EXPECT_TRUE(std::isnan(value));
  ASSERT_TRUE(TryParseDouble("-1e-400", value));
  // Too small a number becomes zero but keeps its sign. Since -0.0 == 0.0, only signbit can show
  // that.
  EXPECT_TRUE(value == 0.0 && std::signbit(value));

  // White space may stand only around the number. A comma needs a digit before it and may not
  // follow the point, and leftover characters fail the whole text.
  const std::vector<const char*> rejected = {
      "",      " ",     "abc",  ".",  "-",   "+",  "- 5",  "1.2.3", "1e",   "1e+",   ",5",
      "1.5,0", "1 000", "0x10", "1-", "(1)", "$1", "1.5f", "Infin", "NaNa", "1e5e5", "٣",
  };
  for (const char* text : rejected) {
    double rejectedValue = 0;
    EXPECT_FALSE(TryParseDouble(text, rejectedValue)) << text;
  }
}

TEST(NumberTextTest, ParsesIntegersAndFailsOnOverflow) {
  struct Case {
    const char* text;
    bool ok;
    int64_t expected;
  };
  // The limits of a 32-bit int pass and the numbers one beyond them fail. Unlike doubles, integers
  // accept no group commas, point or exponent. The expected value of a failing row is not looked
  // at.
  const std::vector<Case> cases = {
      {"42", true, 42},
      {" -7 ", true, -7},
      {"+0", true, 0},
      {"-0", true, 0},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483648LL},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"1.0", false, 0},
      {"1,000", false, 0},
      {"0x1", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"- 1", false, 0},
      {"1e3", false, 0},
  };
  for (const auto& c : cases) {
    int value = 99;
    EXPECT_EQ(TryParseInt(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.expected) << c.text;
    }
  }

  // The same limits are checked for 64 bits, where one past either end fails instead of wrapping
  // around.
  const std::vector<Case> wide = {
      {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"99999999999999999999", false, 0},
      {" 1234567890123 ", true, 1234567890123},
  };
  for (const auto& c : wide) {
    int64_t value = 99;
    EXPECT_EQ(TryParseInt64(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.expected) << c.text;
    }
  }
}

TEST(NumberTextTest, IntegerTextRoundTrips) {
  for (const int64_t value : {int64_t{0}, int64_t{-5}, int64_t{1234567890123},
                              std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
    int64_t read = 0;
    ASSERT_TRUE(TryParseInt64(IntToText(value), read)) << IntToText(value);
    EXPECT_EQ(read, value);
  }
  // The smallest value is written as a subtraction because its digits without the sign do not fit
  // into a signed 64-bit literal.
  EXPECT_EQ(IntToText(-9223372036854775807LL - 1), "-9223372036854775808");
}

// A comma-decimal process locale must not leak into any of the texts.
class CommaDecimalLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // setlocale returns null and changes nothing when the locale is missing. Skipping in SetUp
    // keeps the test body from running.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaDecimalLocaleTest, TextsKeepThePoint) {
  // Makes sure the comma is really in effect, since the checks below would prove nothing without
  // it.
  ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
  EXPECT_EQ(DoubleToText(1234.5), "1234.5");
  EXPECT_EQ(DoubleToText(1e20), "1E+20");
  EXPECT_EQ(FloatToText(0.25f), "0.25");
  // The comma in 1,234.50 is the group separator, and E1 writes three exponent digits, unlike the
  // two of DoubleToText.
  EXPECT_EQ(Format("{0:N2}|{1:#0.0}|{2:E1}|{3:P0}", 1234.5, 0.45, 12345.0, 0.5),
            "1,234.50|0.5|1.2E+004|50 %");
  double value = 0;
  ASSERT_TRUE(TryParseDouble("1.5", value));
  EXPECT_EQ(value, 1.5);
  // The comma still separates groups, so this is 15 and not 1.5, even though the locale's decimal
  // sign is a comma.
  ASSERT_TRUE(TryParseDouble("1,5", value));
  EXPECT_EQ(value, 15.0);
  DateTime date;
  ASSERT_TRUE(DateTime::TryParse("12/18/2026 12:00:00 AM", date));
  EXPECT_EQ(date.ToString(), "12/18/2026 12:00:00 AM");
}

}  // namespace
}  // namespace engine
