#pragma once
// The rules of the streaming protocol as this program speaks it: how a station address is taken
// apart, the request it sends, and how the server's header and metadata blocks are read. Values
// in, values out; the window that shows the results is elsewhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sarvinel {

constexpr char kDefaultHttpPort[] = "80";

struct StationAddress {
  std::string host;
  std::string port;  // a whole number up to 65535 in decimal; 0 and below cannot be connected to
  std::string path;  // begins with "/"
};

// Splits a station URL ("http://host:port/path"): the scheme is removed in any letter case,
// the port is the leading number of its text, rounded ("80.5" is 80, "&H1F40" 8000), a missing
// port means 80 and a missing path "/". Nothing when the URL is no locator this program can
// use: another scheme, a port without "http://" before it, or a port text that holds no number
// or one above 65535.
std::optional<StationAddress> SplitStationUrl(std::string_view url);

// The request for the stream with metadata, byte for byte.
std::string BuildStreamRequest(const StationAddress& address);

using Field = std::pair<std::string, std::string>;

// Whether a response header block announces a stream: its status line is a success, 200, of
// "ICY" or of "HTTP/1.x". Anything else (an error page, a redirection) is no stream.
bool AnswersWithStream(std::string_view block);

// The fields of a response header block in order: every line with a ":" gives the key before
// its first ":" (exactly as sent) and the value after it (later colons kept).
std::vector<Field> ParseHeaderBlock(std::string_view block);

// The items of a metadata block in order: every ";"-separated piece with an "=" gives its first
// part lower-cased as the key and its second part (up to a further "=") as the value.
std::vector<Field> ParseMetadataBlock(std::string_view block);

// A header value read as a whole number: its leading number, rounded, wrapping at 32 bits.
int32_t HeaderNumber(std::string_view value);

// The text with every apostrophe removed and then spaces trimmed from both ends.
std::string Unquoted(std::string_view value);

// A moment of the local clock, to the second.
struct ClockTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The title of an untitled stretch: "Snimak yyyy mm dd hh nn ss".
std::string SnapshotTitle(const ClockTime& localTime);

// A stream title made fit to name a file: apostrophes removed and spaces trimmed; empty gives
// SnapshotTitle; "&" becomes "+", characters that paths reserve and anything outside printable
// ASCII (except the German letters) become "#". The length stays that of the unquoted value.
std::string MakeTitle(std::string_view value, const ClockTime& localTime);

}  // namespace sarvinel
