/*
 * A station URL is split into host, port and path and turned into an HTTP/1.0 request for
 * interleaved metadata. The reply's first line decides whether a stream follows, and its header
 * block and later metadata blocks are cut into key and value fields. A metadata value becomes a
 * title of the same length with reserved and control bytes replaced, or a dated title when it is
 * empty.
 */
#include "main/capture/IcyProtocol.h"

#include <algorithm>
#include <cstdio>

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace sarvinel {
namespace {

constexpr std::string_view kScheme = "http://";
constexpr char kCrLf[] = "\r\n";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The prefix must already be lower case, and callers keep `at` within `text`, so the subtraction
// cannot wrap.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(text[at + i]) != prefix[i]) return false;
  return true;
}

constexpr double kHighestPort = 65535;

// The port of a URL: the leading number of its text, rounded, as decimal digits. Nothing when
// the text holds no number or one above the highest port. Zero and negative ports stay as
// they come out: no connection can be made to them, and the attempt says so.
std::optional<std::string> PortText(std::string_view text) {
  if (!platform::BeginsWithNumber(text)) return std::nullopt;
  const double port = platform::RoundHalfEven(platform::LeadingNumber(text));
  // A port above 65535 is refused, and one below -65535 is raised to it, so "99999" gives nothing
  // and "-70000" gives "-65535"; the cast stays in range either way.
  if (port > kHighestPort) return std::nullopt;
  return std::to_string(static_cast<int64_t>(std::max(port, -kHighestPort)));
}

// The lower-case form of a byte as the Western single-byte character set reads it, as far as
// the title rule needs it: ASCII letters and the three German capitals with umlauts.
unsigned char WesternLower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  if (c == 0xC4 || c == 0xD6 || c == 0xDC) return static_cast<unsigned char>(c + 0x20);
  return c;
}

char TitleCharacter(char c) {
  // Letters are tested in lower case but returned as they came, so "Ä" stays "Ä". Only '&', the
  // reserved path characters and bytes outside 32 to 127 other than umlauts and ß change, so
  // "AC/DC: Live" becomes "AC/DC# Live".
  const unsigned char lc = WesternLower(static_cast<unsigned char>(c));
  if ((lc >= '0' && lc <= '9') || (lc >= 'a' && lc <= 'z')) return c;
  if (lc == 0xE4 || lc == 0xF6 || lc == 0xFC || lc == 0xDF) return c;  // ä ö ü ß
  if (lc == '&') return '+';
  if (lc == ':' || lc == '\\' || lc == '|' || lc == '?' || lc == '*') return '#';
  if (lc >= 32 && lc <= 127) return c;
  return '#';
}

}  // namespace

std::optional<StationAddress> SplitStationUrl(std::string_view url) {
  std::string rest;
  rest.reserve(url.size());
  for (size_t i = 0; i < url.size();) {
    if (StartsWithNoCase(url, i, kScheme)) {
      i += kScheme.size();
    } else {
      rest += url[i++];
    }
  }
  const bool schemeRemoved = rest.size() != url.size();
  const size_t firstColon = rest.find(':');
  if (!schemeRemoved && firstColon != std::string::npos) return std::nullopt;

  // The port belongs to the part before the path; a colon further on is part of the path.
  const size_t slash = rest.find('/');
  const std::string_view authority = std::string_view(rest).substr(0, slash);
  StationAddress address;
  const size_t colon = authority.find(':');
  if (colon == std::string_view::npos) {
    address.host = std::string(authority);
    address.port = kDefaultHttpPort;
  } else {
    const std::optional<std::string> port = PortText(authority.substr(colon + 1));
    if (!port) return std::nullopt;
    address.host = std::string(authority.substr(0, colon));
    address.port = *port;
  }
  address.path = slash == std::string::npos ? "/" : rest.substr(slash);
  return address;
}

std::string BuildStreamRequest(const StationAddress& address) {
  std::string request = "GET " + address.path + " HTTP/1.0" + kCrLf;
  request += "Host: " + address.host + kCrLf;
  request += std::string("User-Agent: WinampMPEG/2.7") + kCrLf;
  request += std::string("Accept: */*") + kCrLf;
  // This header asks the server to put metadata blocks between the audio, and the empty line after
  // the last header closes the request.
  request += std::string("Icy-MetaData: 1") + kCrLf;
  request += std::string("Connection: Close") + kCrLf;
  request += kCrLf;
  return request;
}

bool AnswersWithStream(std::string_view block) {
  std::string_view line = block.substr(0, block.find(kCrLf));
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view protocol = line.substr(0, space);
  constexpr std::string_view kHttp1 = "HTTP/1.";
  // Only "ICY" or "HTTP/1." plus one digit counts, and the status must be exactly "200", so "ICY
  // 200" and "HTTP/1.1 200 OK" pass while "HTTP/1.10 200" and "ICY 2000" do not.
  const bool known = protocol == "ICY" || (protocol.size() == kHttp1.size() + 1 &&
                                           protocol.substr(0, kHttp1.size()) == kHttp1 &&
                                           protocol.back() >= '0' && protocol.back() <= '9');
  line.remove_prefix(space);
  // When the rest is all spaces, find_first_not_of gives npos, and the min empties the line
  // instead of overrunning it.
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  constexpr std::string_view kSuccess = "200";
  return known && line.substr(0, kSuccess.size()) == kSuccess &&
         (line.size() == kSuccess.size() || line[kSuccess.size()] == ' ');
}

std::vector<Field> ParseHeaderBlock(std::string_view block) {
  std::vector<Field> fields;
  for (std::string_view line : platform::SplitAt(block, kCrLf)) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    // The key is everything before the first colon and the value everything after it, neither
    // trimmed; a line without a colon is skipped.
    fields.emplace_back(std::string(line.substr(0, colon)), std::string(line.substr(colon + 1)));
  }
  return fields;
}

std::vector<Field> ParseMetadataBlock(std::string_view block) {
  std::vector<Field> items;
  for (std::string_view item : platform::SplitAt(block, ";")) {
    if (item.find('=') == std::string_view::npos) continue;
    const std::vector<std::string_view> parts = platform::SplitAt(item, "=");
    std::string key(parts[0]);
    for (char& c : key) c = AsciiLower(c);
    items.emplace_back(std::move(key), std::string(parts[1]));
  }
  return items;
}

int32_t HeaderNumber(std::string_view value) {
  return platform::ToInt32Wrapping(platform::LeadingNumber(value));
}

std::string Unquoted(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (char c : value)
    if (c != '\'') text += c;
  return platform::TrimSpaces(text);
}

std::string SnapshotTitle(const ClockTime& t) {
  char text[96];
  std::snprintf(text, sizeof text, "Snimak %04d %02d %02d %02d %02d %02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return text;
}

std::string MakeTitle(std::string_view value, const ClockTime& localTime) {
  std::string title = Unquoted(value);
  // A value that is empty after unquoting gets the date and time title instead, so a title is
  // never empty.
  if (title.empty()) return SnapshotTitle(localTime);
  for (char& c : title) c = TitleCharacter(c);
  return title;
}

}  // namespace sarvinel
