/*
 * Checks the numeric helpers: rounding halves to even, and two double-to-int32 conversions that
 * differ only outside the int32 range. It also checks reading the number a text begins with, and
 * fixed and general formatting with the locale's decimal separator.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "platform/Numbers.h"

using namespace platform;

// For example, 2.5 lies between 2 and 3 and goes to the even 2, while 3.5 goes to 4; a value off
// the half, such as 2.5001, rounds normally to 3.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in, out;
  } cases[] = {
      {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, -0}, {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {12.5, 12}, {13.5, 14}, {1e10 + 0.5, 1e10},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  // Whatever rounding mode the program's floating-point environment is left in.
  const int mode = std::fegetround();
  // The same cases run again under upward rounding, and the saved mode is put back afterwards so
  // later tests see the environment they started with.
  std::fesetround(FE_UPWARD);
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in << " rounding up";
  std::fesetround(mode);
}

TEST(ToInt32Wrapping, WrapsAroundInsteadOfFailing) {
  EXPECT_EQ(ToInt32Wrapping(2147483647.0), 2147483647);
  EXPECT_EQ(ToInt32Wrapping(2147483648.0), -2147483647 - 1);
  // 2^32 + 5 wraps modulo 2^32 to 5, and 62.5 first rounds half to even, giving 62.
  EXPECT_EQ(ToInt32Wrapping(4294967296.0 + 5), 5);
  EXPECT_EQ(ToInt32Wrapping(-2147483649.0), 2147483647);
  EXPECT_EQ(ToInt32Wrapping(62.5), 62);
}

TEST(ToInt32Checked, FailsOutsideTheRangeInsteadOfWrapping) {
  EXPECT_EQ(ToInt32Checked(2147483647.4), 2147483647);
  EXPECT_EQ(ToInt32Checked(-2147483648.0), -2147483647 - 1);
  EXPECT_EQ(ToInt32Checked(-62.5), -62);
  EXPECT_THROW(ToInt32Checked(2147483647.5), std::overflow_error);  // rounds to 2^31
  EXPECT_THROW(ToInt32Checked(-2147483649.0), std::overflow_error);
  // NaN has no integer value and is refused the same way as an overflow.
  EXPECT_THROW(ToInt32Checked(std::nan("")), std::overflow_error);
}

// Spaces, tabs and newlines inside the number are skipped, so "1 2 8" reads as 128, but a carriage
// return is not, so "\r12" gives 0. A d marks an exponent just as e does, "&H" and "&O" introduce
// hex and octal, and any other character ends the number.
TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {"abc", 0},      {"128", 128},  {"  128 kbps", 128}, {"1 2 8", 128},
      {"\t1\n2", 12},   {"-3.5x", -3.5}, {"+7", 7},     {"1e1", 10},         {"1E+2", 100},
      {"2.5e-1", 0.25}, {"1e", 1},       {"3d2", 300},  {".5", 0.5},         {"5.", 5},
      {"1.2.3", 1.2},   {"&H1F", 31},    {"&hff", 255}, {"&O17", 15},        {"&o8", 0},
      {"&X12", 0},      {"- 4", -4},     {"12,5", 12},  {"\r12", 0},         {"8192", 8192},
      {"-", 0},         {"e5", 0},       {"0x10", 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// BeginsWithNumber separates "0" from "abc", which both read as 0; "&o8" fails because 8 is not an
// octal digit.
TEST(LeadingNumber, TellsATextWithoutANumberFromZero) {
  for (const char* text : {"0", " 0.4", "+8000", "&H1F40", "&o7", ".5", "0x10", "-0"})
    EXPECT_TRUE(BeginsWithNumber(text)) << '"' << text << '"';
  for (const char* text : {"", " \t", "abc", "-", ".", "+.", "&H", "&o8", "&X12", "e5"})
    EXPECT_FALSE(BeginsWithNumber(text)) << '"' << text << '"';
}

TEST(Formatting, FixedAndGeneralFormsUseTheLocaleSeparator) {
  const std::string sep = DecimalSeparator();
  EXPECT_EQ(FormatFixed(973.0, 0), "973");
  // 972.5 shows that fixed formatting also rounds halves to even, and -0.001 shows that a value
  // rounding to zero loses its minus sign.
  EXPECT_EQ(FormatFixed(972.5, 0), "972");
  EXPECT_EQ(FormatFixed(0.95, 2), "0" + sep + "95");
  EXPECT_EQ(FormatFixed(0.125, 2), "0" + sep + "12");
  EXPECT_EQ(FormatFixed(-0.001, 2), "0" + sep + "00");
  EXPECT_EQ(FormatGeneral(57), "57");
  // The general form keeps 15 significant digits here: 2 before the separator and 13 after it.
  EXPECT_EQ(FormatGeneral(100.0 / 3), "33" + sep + "3333333333333");
  EXPECT_EQ(FormatGeneral(0.5), "0" + sep + "5");
  EXPECT_EQ(FormatGeneral(-2.25), "-2" + sep + "25");
  EXPECT_EQ(FormatGeneral(0), "0");
}
