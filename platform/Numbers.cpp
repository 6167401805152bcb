#include "platform/Numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace platform {

double RoundHalfEven(double value) {
  // Worked out by hand rather than with the rounding mode of the floating-point environment:
  // reading and setting it asks the processor which instructions it has every time, which a
  // virtual machine answers slowly, and the statistics round after every piece of a stream.
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double fraction = value - below;  // exact
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

int32_t ToInt32Wrapping(double value) {
  const double rounded = RoundHalfEven(value);
  if (!std::isfinite(rounded)) return 0;
  const double wrapped = std::fmod(rounded, 4294967296.0);
  const auto bits = static_cast<uint32_t>(static_cast<int64_t>(wrapped));
  return static_cast<int32_t>(bits);
}

int32_t ToInt32Checked(double value) {
  const double rounded = RoundHalfEven(value);
  // Written so that a NaN fails as well.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
    throw std::overflow_error("a whole number outside the 32-bit range");
  }
  return static_cast<int32_t>(rounded);
}

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The text with every skipped character removed, which is how the rule reads it.
std::string Squeezed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsSkipped(c)) out += c;
  return out;
}

std::optional<double> RadixNumber(std::string_view digits, int radix) {
  double value = 0;
  bool anyDigit = false;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      break;
    if (d >= radix) break;
    value = value * radix + d;
    anyDigit = true;
  }
  if (!anyDigit) return std::nullopt;
  return value;
}

// The number the text begins with, read as LeadingNumber reads it; nothing when there is none.
std::optional<double> ReadLeadingNumber(std::string_view text) {
  const std::string s = Squeezed(text);
  if (s.size() >= 2 && s[0] == '&') {
    if (s[1] == 'H' || s[1] == 'h') return RadixNumber(std::string_view(s).substr(2), 16);
    if (s[1] == 'O' || s[1] == 'o') return RadixNumber(std::string_view(s).substr(2), 8);
    return std::nullopt;
  }
  // Collect the longest prefix of the form [sign] digits [. digits] [e [sign] digits].
  size_t i = 0;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool anyDigit = false;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    number += s[i++];
    anyDigit = true;
  }
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      number += s[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    const size_t firstDigit = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exponent += s[j++];
    if (j > firstDigit) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

}  // namespace

double LeadingNumber(std::string_view text) { return ReadLeadingNumber(text).value_or(0); }

bool BeginsWithNumber(std::string_view text) { return ReadLeadingNumber(text).has_value(); }

}  // namespace platform
