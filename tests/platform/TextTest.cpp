/*
 * These tests check that ToWide and ToAnsi convert between a code page's bytes and wide text, and
 * back again. A character the code page lacks becomes '?', and printable ASCII keeps its values in
 * the system code page.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"

namespace {

// These are Windows code page numbers, passed straight to the conversions.
constexpr unsigned kWestern = 1252;
constexpr unsigned kCentralEuropean = 1250;
constexpr unsigned kUtf8 = 65001;

TEST(TextConversions, BytesOfACodePageAndWideTextTurnIntoEachOther) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    unsigned codePage;
    std::string bytes;
    std::wstring wide;
  } cases[] = {
      {"nothing", kWestern, "", L""},
      {"ASCII", kWestern, "Radio 1 - Vijesti", L"Radio 1 - Vijesti"},
      {"Western letters", kWestern, "Gr\xFC\xDF Gott", L"Gr\u00FC\u00DF Gott"},
      {"the euro sign, no Latin-1 byte", kWestern, "\x80 5", L"\u20AC 5"},
      {"Central European letters", kCentralEuropean, "\xE8\xE6\x9E\x9A\xF0",
       L"\u010D\u0107\u017E\u0161\u0111"},
      {"a zero byte inside", kWestern, "a\0b"s, L"a\0b"s},
      {"UTF-8, two bytes", kUtf8, "\xC3\xA4", L"\u00E4"},
      {"UTF-8 beyond the wide unit", kUtf8, "\xF0\x9F\x8E\xB5", L"\xD83C\xDFB5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::ToWide(c.bytes, c.codePage), c.wide);
    // Each case is checked in both directions.
    EXPECT_EQ(platform::ToAnsi(c.wide, c.codePage), c.bytes);
  }
}

TEST(TextConversions, ACharacterTheCodePageLacksBecomesItsDefaultCharacter) {
  // Č and ć are missing from code page 1252 and each become '?'.
  EXPECT_EQ(platform::ToAnsi(L"\u010Ca\u0107", kWestern), "?a?");
}

TEST(TextConversions, PrintableAsciiSurvivesTheSystemCodePage) {
  std::string ascii;
  // The characters run from ' ' to '~', 95 in all. ++c after '~' gives 127, which still fits a
  // char, so the loop ends.
  for (char c = ' '; c <= '~'; ++c) ascii += c;
  // With no code page given, the system one is used.
  const std::wstring wide = platform::ToWide(ascii);
  ASSERT_EQ(wide.size(), ascii.size());
  for (size_t i = 0; i < ascii.size(); ++i) EXPECT_EQ(wide[i], static_cast<wchar_t>(ascii[i]));
  EXPECT_EQ(platform::ToAnsi(wide), ascii);
}

}  // namespace
