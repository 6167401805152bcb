// The reading of response header blocks and metadata blocks from any bytes. Nothing overflows;
// a field's key never holds its colon or a line's end; an item's key and value never hold the
// separators they were cut at; a title is never empty, keeps the length of its unquoted value,
// and holds no control character and none of the characters a path reserves.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Check.h"
#include "main/capture/IcyProtocol.h"

namespace {

using fuzz::Check;

constexpr sarvinel::ClockTime kMoment = {2024, 3, 7, 9, 5, 1};

bool IsTitleCharacter(unsigned char c) {
  if (std::string_view(":\\|?*&'").find(static_cast<char>(c)) != std::string_view::npos)
    return false;
  if (c >= 32 && c <= 127) return true;
  return std::string_view("\xC4\xD6\xDC\xE4\xF6\xFC\xDF").find(static_cast<char>(c)) !=
         std::string_view::npos;
}

void ReadsHeaders(const std::string& block) {
  if (sarvinel::AnswersWithStream(block)) {
    Check(block.rfind("ICY ", 0) == 0 || block.rfind("HTTP/1.", 0) == 0,
          "only ICY and HTTP/1.x answer with a stream");
  }
  for (const auto& [key, value] : sarvinel::ParseHeaderBlock(block)) {
    Check(key.find(':') == std::string::npos, "a key ends at the first colon");
    Check(key.find("\r\n") == std::string::npos && value.find("\r\n") == std::string::npos,
          "a field stays within its line");
    (void)sarvinel::HeaderNumber(value);
  }
}

void ReadsMetadata(const std::string& block) {
  for (const auto& [key, value] : sarvinel::ParseMetadataBlock(block)) {
    Check(key.find_first_of(";=") == std::string::npos, "an item's key is cut at its separators");
    Check(key.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos,
          "an item's key is lower-cased");
    Check(value.find_first_of(";=") == std::string::npos,
          "an item's value is cut at its separators");
    const std::string title = sarvinel::MakeTitle(value, kMoment);
    const std::string unquoted = sarvinel::Unquoted(value);
    Check(!title.empty(), "a title is never empty");
    Check(unquoted.empty() || title.size() == unquoted.size(),
          "a title keeps the length of its value");
    for (char c : title)
      Check(IsTitleCharacter(static_cast<unsigned char>(c)), "a title holds only safe characters");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string headers = input.ConsumeRandomLengthString();
  const std::string metadata = input.ConsumeRemainingBytesAsString();
  ReadsHeaders(headers);
  ReadsMetadata(metadata);
  return 0;
}
