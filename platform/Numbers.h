#pragma once
// Numeric and text rules shared by both programs: how a fraction becomes a whole number, how
// a text is read as a number, and how numbers are written for people.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// The 32-bit integer that a rounded value becomes, wrapping around instead of failing.
int32_t ToInt32Wrapping(double value);

// The 32-bit integer that a rounded value becomes; throws std::overflow_error when it lies
// outside the 32-bit range (or is no number at all).
int32_t ToInt32Checked(double value);

// The number a text begins with: spaces, tabs and line feeds are skipped wherever they stand;
// then an optional sign, digits, an optional decimal point with digits and an optional
// exponent, up to the first other character. "&H" and "&O" start hexadecimal and octal whole
// numbers. A text without a number gives 0.
double LeadingNumber(std::string_view text);

// Whether the text begins with a number by that rule (a text without one reads as 0 there).
bool BeginsWithNumber(std::string_view text);

// The user's decimal separator (a point where the locale cannot be read).
std::string DecimalSeparator();

// Fixed-point text with the given number of decimals and the user's separator, halves to even:
// the "#0" (decimals 0) and "#0.00" (decimals 2) forms.
std::string FormatFixed(double value, int decimals);

// At most 15 significant digits, no trailing zeros, the user's separator: 1/3 -> 0.333333333333333.
std::string FormatGeneral(double value);

}  // namespace platform
