#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/capture/StreamSplitter.h"
#include "tests/support/IcyServer.h"

using namespace sarvinel;
using testsupport::IcyScript;

namespace {

const std::string kHeaders = "ICY 200 OK\r\nicy-metaint:8\r\n\r\n";

std::string Meta(const std::string& text) { return IcyScript::MetadataBytes(text); }

// Feeds the chunks as one data arrival each and writes down what each arrival takes:
// "-" nothing, "H" the header block, "a:<audio>" a period without metadata,
// "A:<audio>|<metadata>" a flushed period with its metadata block (zero padding cut).
std::vector<std::string> Arrivals(const std::vector<std::string>& chunks, int32_t metaInterval,
                                  std::string* left = nullptr) {
  std::string buffer;
  bool headersDone = false;
  std::vector<std::string> seen;
  for (const std::string& chunk : chunks) {
    buffer += chunk;
    StreamPiece piece = TakeNextPiece(buffer, headersDone, metaInterval);
    switch (piece.kind) {
      case StreamPiece::Kind::kNone:
        seen.push_back("-");
        break;
      case StreamPiece::Kind::kHeaderBlock:
        headersDone = true;
        seen.push_back("H");
        break;
      case StreamPiece::Kind::kAudio:
        if (piece.flush) {
          seen.push_back("A:" + piece.audio + "|" + piece.info.substr(0, piece.info.find('\0')));
        } else {
          EXPECT_TRUE(piece.info.empty());
          seen.push_back("a:" + piece.audio);
        }
        break;
    }
  }
  if (left) *left = buffer;
  return seen;
}

using Seen = std::vector<std::string>;

}  // namespace

TEST(StreamSplitter, HeaderBlockSplitOverTwoArrivalsIsTakenOnceWhenComplete) {
  std::string left;
  EXPECT_EQ(Arrivals({"ICY 200 OK\r\nicy-metaint:8\r\n\r", "\nAUDIOAUD"}, 8, &left),
            (Seen{"-", "H"}));
  EXPECT_EQ(left, "AUDIOAUD");  // audio of the same arrival waits for the next one
}

TEST(StreamSplitter, AtMostOnePeriodPerArrival) {
  const std::string burst =
      "11111111" + Meta("") + "22222222" + Meta("StreamTitle='T';") + "33333333" + Meta("");
  std::string left;
  EXPECT_EQ(Arrivals({kHeaders + burst, "", "", "", ""}, 8, &left),
            (Seen{"H", "a:11111111", "A:22222222|StreamTitle='T';", "a:33333333", "-"}));
  EXPECT_TRUE(left.empty());
}

TEST(StreamSplitter, WaitsForTheWholePeriodAndTheWholeMetadataBlock) {
  const std::string block = Meta("StreamTitle='Song';");  // length byte 2, 32 bytes
  ASSERT_EQ(block[0], 2);
  EXPECT_EQ(Arrivals({kHeaders, "1234567", "8", block.substr(0, 32), block.substr(32)}, 8),
            (Seen{"H", "-", "-", "-", "A:12345678|StreamTitle='Song';"}));
}

TEST(StreamSplitter, LengthByteZeroTakesThePeriodAndTheLengthByteOnly) {
  std::string left;
  EXPECT_EQ(Arrivals({kHeaders, std::string("ABCDEFGH") + '\0' + "xyz"}, 8, &left),
            (Seen{"H", "a:ABCDEFGH"}));
  EXPECT_EQ(left, "xyz");
}

TEST(StreamSplitter, WithoutMetadataIntervalEverythingIsAudio) {
  for (int32_t interval : {0, -5}) {
    EXPECT_EQ(Arrivals({"ICY 200 OK\r\n\r\nfirst", "second", ""}, interval),
              (Seen{"H", "a:firstsecond", "-"}))
        << interval;
  }
}

TEST(StreamSplitter, RemainingAudioHoldsOnlyAudio) {
  const struct {
    const char* name;
    bool headersDone;
    int32_t interval;
    std::string buffer;
    std::string audio;
  } cases[] = {
      {"unfinished headers", false, 8, "ICY 200 OK\r\nicy-", ""},
      {"partial period", true, 8, "12345", "12345"},
      {"periods and a partial one", true, 8,
       "11111111" + Meta("StreamTitle='x';") + "22222222" + Meta("") + "333",
       "1111111122222222333"},
      {"complete period, length byte only", true, 8, "11111111" + std::string(1, '\2'), "11111111"},
      {"complete period, half a block", true, 8,
       "11111111" + Meta("StreamTitle='long enough';").substr(0, 10), "11111111"},
      {"no metadata interval", true, 0, "raw\r\n\r\nbytes", "raw\r\n\r\nbytes"},
  };
  for (const auto& c : cases) {
    std::string buffer = c.buffer;
    EXPECT_EQ(TakeRemainingAudio(buffer, c.headersDone, c.interval), c.audio) << c.name;
    EXPECT_TRUE(buffer.empty()) << c.name;
  }
}
