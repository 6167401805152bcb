// How numbers are written for people, with the user's decimal separator.
#include <windows.h>

#include <cmath>
#include <cstdio>

#include "platform/Numbers.h"

namespace platform {

std::string DecimalSeparator() {
  char buffer[8] = {};
  // The count returned includes the terminating null, so more than 1 means at least one character
  // came back; a failure returns 0 and gives the point.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer) > 1)
    return buffer;
  return ".";
}

namespace {

std::string WithSeparator(std::string text) {
  const auto dot = text.find('.');
  // Only the first point is replaced.
  if (dot != std::string::npos) text.replace(dot, 1, DecimalSeparator());
  return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = RoundHalfEven(value * scale) / scale;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string text = buffer;
  // The text consists only of '-', '0' and '.' when the value rounds to zero; -0.001 with 2
  // decimals prints "-0.00" and becomes "0.00".
  if (text == "-0" || text.find_first_not_of("-0.") == std::string::npos) {
    if (text[0] == '-') text.erase(0, 1);  // never "-0" or "-0.00"
  }
  return WithSeparator(text);
}

std::string FormatGeneral(double value) {
  char buffer[64];
  // Forms with 15 or more integer digits take exponent form, and only the mantissa before the 'E'
  // is trimmed; 2.50 gives "2.5".
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  const auto e = text.find('E');
  std::string mantissa = text.substr(0, e);
  const std::string exponent = e == std::string::npos ? "" : text.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  // A negative zero prints as "-0".
  if (mantissa == "-0") mantissa = "0";
  return WithSeparator(mantissa + exponent);
}

}  // namespace platform
