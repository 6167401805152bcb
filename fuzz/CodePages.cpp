// The system's code pages as the native build stands them in. The ANSI code page is ISO 8859-1
// (a byte is the character of its number: Windows-1252 less its letters at 0x80 to 0x9F), and
// UTF-8 is decoded as the system decodes it without its strict flag: a byte that begins no
// well-formed sequence becomes U+FFFD. Only what the pure rules call is here.
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/Check.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsUpperLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsLowerLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

// The code point of the well-formed sequence at the start of `bytes` and its length, or a
// length of 0 when the first byte begins none.
std::pair<char32_t, size_t> DecodeUtf8(std::string_view bytes) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return {first, 1};
  const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
  if (length == 0 || first > 0xF4 || bytes.size() < length) return {0, 0};
  char32_t code = first & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    code = code << 6 | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not well formed.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {0, 0};
  return {code, length};
}

}  // namespace

std::string LowerCaseAnsi(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (IsUpperLetter(static_cast<unsigned char>(c))) c = static_cast<char>(c + 32);
  return lower;
}

std::string UpperCaseAnsi(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (IsLowerLetter(static_cast<unsigned char>(c))) c = static_cast<char>(c - 32);
  return upper;
}

std::wstring ToWide(std::string_view text, unsigned codePage) {
  std::wstring wide;
  if (codePage == kAnsiCodePage) {
    for (const char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
  }
  fuzz::Check(codePage == kUtf8CodePage, "the stand-in knows the ANSI code page and UTF-8");
  while (!text.empty()) {
    const auto [code, length] = DecodeUtf8(text);
    if (length == 0) {
      wide += kReplacement;
      text.remove_prefix(1);
      continue;
    }
    if (code >= 0x10000) {
      wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(code);
    }
    text.remove_prefix(length);
  }
  return wide;
}

std::string ToAnsi(std::wstring_view text, unsigned codePage) {
  fuzz::Check(codePage == kAnsiCodePage, "the stand-in writes the ANSI code page only");
  std::string bytes;
  for (const wchar_t c : text) bytes += c < 0x100 ? static_cast<char>(c) : '?';
  return bytes;
}

}  // namespace platform
