/*
 * Table-driven checks of the ICY protocol helpers: splitting a station URL into host, port and
 * path, building the stream request, deciding whether an answer's first line starts a stream,
 * parsing header and metadata blocks, reading header numbers and turning a stream title into a
 * file name. Each case feeds a literal input and compares the exact output, streaming the input so
 * a failure names its case. The fixed clock makes the fallback name for an empty title
 * predictable.
 */
#include <gtest/gtest.h>

#include "main/capture/IcyProtocol.h"

using namespace sarvinel;

namespace {

// Year, month, day, hour, minute and second; the snapshot title prints each field zero-padded to
// two digits, so 3 becomes "03".
const ClockTime kNow = {2024, 3, 7, 9, 5, 1};

}  // namespace

TEST(SplitStationUrl, TakesHostPortAndPathApart) {
  const struct {
    const char* url;
    const char* host;
    const char* port;
    const char* path;
  } cases[] = {
      {"http://radio.example:8000/stream", "radio.example", "8000", "/stream"},
      {"HTTP://Radio.Example:8000/Live", "Radio.Example", "8000", "/Live"},
      {"hTtP://host:8000/", "host", "8000", "/"},
      {"http://host:8000", "host", "8000", "/"},
      {"http://host:8000/a/b?x=1&y=2", "host", "8000", "/a/b?x=1&y=2"},
      {"http://host/stream", "host", "80", "/stream"},
      {"http://host", "host", "80", "/"},
      {"host/stream", "host", "80", "/stream"},
      {"http://host:65535/", "host", "65535", "/"},
      {"http://host:32768/", "host", "32768", "/"},
      {"http://host:1", "host", "1", "/"},
      {"http://host:08000/x", "host", "8000", "/x"},
      {"http://host/path:with:colons", "host", "80", "/path:with:colons"},
      {"http://127.0.0.1:8000/;stream.nsv", "127.0.0.1", "8000", "/;stream.nsv"},
      // The port is the leading number of its text, rounded halves to even.
      {"http://host:80.5/x", "host", "80", "/x"},
      {"http://host:81.5/x", "host", "82", "/x"},
      {"http://host:+8000/x", "host", "8000", "/x"},
      {"http://host:&H1F40/x", "host", "8000", "/x"},
      {"http://host: 80 00/x", "host", "8000", "/x"},
      {"http://host:8000kbps/x", "host", "8000", "/x"},
      // Ports that come out 0 or negative are kept: the connection to them fails.
      {"http://host:0/", "host", "0", "/"},
      {"http://host:0.4/", "host", "0", "/"},
      {"http://host:-1/x", "host", "-1", "/x"},
  };
  // ASSERT_TRUE ends the test at the first refused URL, because the dereferences below would be
  // invalid on an empty result.
  for (const auto& c : cases) {
    const auto address = SplitStationUrl(c.url);
    ASSERT_TRUE(address) << c.url;
    EXPECT_EQ(address->host, c.host) << c.url;
    EXPECT_EQ(address->port, c.port) << c.url;
    EXPECT_EQ(address->path, c.path) << c.url;
  }
}

// Ports are rounded before the range check, so "65535.5" rounds half to even up to 65536 and is
// refused; "99999999999" is far above 65535.
TEST(SplitStationUrl, RefusesWhatItCannotConnectTo) {
  const char* refused[] = {
      "ftp://host:21/file",  // another scheme
      "host:8000/stream",    // a port without the scheme
      "mms://host:8000",     //
      "http://host:/x",      // empty port
      "http://host:abc/x",   // no number
      "http://host:&H/x",    //
      "http://host:65536/",  // above the highest port
      "http://host:65535.5/", "http://host:99999999999/",
  };
  for (const char* url : refused) EXPECT_FALSE(SplitStationUrl(url)) << url;
}

TEST(BuildStreamRequest, IsExactlyTheIcyRequest) {
  // The braces give host, port and path in that order; the path is sent verbatim after GET, each
  // line ends in CRLF and an empty line ends the request.
  EXPECT_EQ(BuildStreamRequest({"radio.example", "8000", "/live?x=1"}),
            "GET /live?x=1 HTTP/1.0\r\n"
            "Host: radio.example\r\n"
            "User-Agent: WinampMPEG/2.7\r\n"
            "Accept: */*\r\n"
            "Icy-MetaData: 1\r\n"
            "Connection: Close\r\n"
            "\r\n");
}

// Only the block's first line decides: a case-sensitive "ICY", "HTTP/1.0" or "HTTP/1.1", then a
// status token of exactly "200", with any number of spaces between the tokens.
TEST(AnswersWithStream, OnlyASuccessOfIcyOrHttp1IsAStream) {
  const struct {
    const char* block;
    bool stream;
  } cases[] = {
      {"ICY 200 OK\r\nicy-metaint:16\r\n\r\n", true},
      {"HTTP/1.0 200 OK\r\n\r\n", true},
      {"HTTP/1.1 200 OK\r\n\r\n", true},
      {"ICY 200\r\n\r\n", true},
      {"HTTP/1.0  200  OK\r\n\r\n", true},
      {"HTTP/1.0 404 Not Found\r\n\r\n", false},
      {"HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\n\r\n", false},
      {"ICY 401 Service Unavailable\r\n\r\n", false},
      {"HTTP/1.0 2000 OK\r\n\r\n", false},
      {"HTTP/1.0 20\r\n\r\n", false},
      {"HTTP/2 200\r\n\r\n", false},
      {"HTTP/1.x 200 OK\r\n\r\n", false},
      {"icy 200 OK\r\n\r\n", false},
      {"icy-metaint:16\r\nICY 200 OK\r\n\r\n", false},
      {"\r\nICY 200 OK\r\n\r\n", false},
      {"\r\n\r\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AnswersWithStream(c.block), c.stream) << c.block;
}

// The status line and any line without a colon are dropped; neither keys nor values are trimmed,
// and a repeated key stays as a separate entry in arrival order.
TEST(ParseHeaderBlock, KeepsKeysAsSentAndValuesAfterTheFirstColon) {
  const auto fields = ParseHeaderBlock(
      "ICY 200 OK\r\nicy-name: Test FM \r\nICY-GENRE:Rock\r\nicy-url :x\r\n"
      "icy-url:http://a.example:81/\r\nno colon here\r\nicy-br:128\r\n\r\n");
  const std::vector<Field> expected = {
      {"icy-name", " Test FM "},           {"ICY-GENRE", "Rock"}, {"icy-url ", "x"},
      {"icy-url", "http://a.example:81/"}, {"icy-br", "128"},
  };
  EXPECT_EQ(fields, expected);
}

// Items are split on ';'. The value runs from the first '=' to the next one, so
// "StreamTitle='A=B'" yields "'A" with its quote kept. An item without '=' and the trailing NUL
// padding give no entry.
TEST(ParseMetadataBlock, LowerCasesKeysAndCutsValuesAtTheNextEquals) {
  const auto items = ParseMetadataBlock(
      std::string("StreamTitle='A=B';STREAMURL='http://x/?q=1';junk;") + std::string(5, '\0'));
  const std::vector<Field> expected = {
      {"streamtitle", "'A"},
      {"streamurl", "'http://x/?q"},
  };
  EXPECT_EQ(items, expected);
}

// Leading spaces are skipped, reading stops at the first character that is not part of the number,
// "&H" reads hexadecimal, and text with no number gives 0.
TEST(HeaderNumber, ReadsTheLeadingNumberRounded) {
  EXPECT_EQ(HeaderNumber("128"), 128);
  EXPECT_EQ(HeaderNumber(" 8192"), 8192);
  EXPECT_EQ(HeaderNumber("128,64"), 128);
  EXPECT_EQ(HeaderNumber("2.5"), 2);
  EXPECT_EQ(HeaderNumber("&H2000"), 8192);
  EXPECT_EQ(HeaderNumber("none"), 0);
}

// Spaces around the value and every single quote are removed, and '&' becomes '+'. Characters such
// as ':', '\', '|', '?', '*', tab and NUL become '#'. Some high bytes (those in the first such
// case) survive, while é, © and 0x80 become '#'.
TEST(MakeTitle, CleansTheTitleForUseAsAFileName) {
  const struct {
    std::string value;
    std::string title;
  } cases[] = {
      {"'Artist - Song'", "Artist - Song"},
      {"  'Rock'n'Roll'  ", "RocknRoll"},
      {"'Tom & Jerry'", "Tom + Jerry"},
      {"'a:b\\c|d?e*f'", "a#b#c#d#e#f"},
      {"'x/y \"z\" <w> .{}'", "x/y \"z\" <w> .{}"},
      {"'tab\there'", "tab#here"},
      {std::string("'pad'") + std::string(3, '\0'), "pad###"},
      {"'\xE4\xF6\xFC\xDF \xC4\xD6\xDC'", "\xE4\xF6\xFC\xDF \xC4\xD6\xDC"},
      {"'caf\xE9 \xA9 \x80'", "caf# # #"},
      {"'DEL\x7F'", "DEL\x7F"},
      {"'MiXeD 123'", "MiXeD 123"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeTitle(c.value, kNow), c.title) << c.value;
}

// A value that cleans down to nothing, such as one holding only spaces and quotes, falls back to
// SnapshotTitle of the given moment.
TEST(MakeTitle, AnEmptyTitleIsNamedAfterTheMoment) {
  for (const char* value : {"''", "", "   ", " ' ' ' "})
    EXPECT_EQ(MakeTitle(value, kNow), "Snimak 2024 03 07 09 05 01") << '"' << value << '"';
  EXPECT_EQ(SnapshotTitle({1999, 12, 31, 23, 59, 58}), "Snimak 1999 12 31 23 59 58");
}
