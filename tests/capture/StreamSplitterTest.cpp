#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/capture/ArrivalLog.h"
#include "main/capture/IcyProtocol.h"
#include "main/capture/StreamSplitter.h"
#include "tests/capture/StationAnswer.h"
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
  PeriodPosition position;
  std::vector<std::string> seen;
  for (const std::string& chunk : chunks) {
    buffer += chunk;
    StreamPiece piece = TakeNextPiece(buffer, headersDone, metaInterval, position);
    switch (piece.kind) {
      case StreamPiece::Kind::kNone:
        seen.push_back("-");
        break;
      case StreamPiece::Kind::kHeaderBlock:
        headersDone = true;
        seen.push_back("H");
        break;
      case StreamPiece::Kind::kHeadersTooLong:
        seen.push_back("X");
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
    PeriodPosition position = {};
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
      {"rest of a period taken in part", true, 8, "678" + Meta("StreamTitle='x';") + "11111111",
       "67811111111", PeriodPosition{5}},
  };
  for (const auto& c : cases) {
    std::string buffer = c.buffer;
    EXPECT_EQ(TakeRemainingAudio(buffer, c.headersDone, c.interval, c.position), c.audio) << c.name;
    EXPECT_TRUE(buffer.empty()) << c.name;
  }
}

namespace {

using testsupport::MakeStationAnswer;
using testsupport::NoiseBytes;
using testsupport::StationAnswer;

// What the splitter makes of a wire delivered in pieces of `size` bytes, taken as the recorder's
// steps take them: more is fetched only while no piece is complete.
struct Split {
  std::string audio;  // handed over piece by piece
  std::vector<std::pair<size_t, std::string>> blocks;
  std::string remaining;  // taken at the end of the stream
  size_t largestPiece = 0;
  size_t largestBuffer = 0;
};

Split SplitInPieces(const std::string& wire, int32_t interval, size_t size) {
  Split split;
  std::string buffer;
  bool headersDone = false;
  PeriodPosition position;
  size_t fed = 0;
  for (;;) {
    if (!HasCompletePiece(buffer, headersDone, interval, position)) {
      if (fed == wire.size()) break;
      buffer.append(wire, fed, size);
      fed = std::min(wire.size(), fed + size);
      split.largestBuffer = std::max(split.largestBuffer, buffer.size());
      continue;
    }
    const StreamPiece piece = TakeNextPiece(buffer, headersDone, interval, position);
    EXPECT_NE(piece.kind, StreamPiece::Kind::kNone);
    if (piece.kind == StreamPiece::Kind::kHeaderBlock) {
      headersDone = true;
      continue;
    }
    split.audio += piece.audio;
    split.largestPiece = std::max(split.largestPiece, piece.audio.size());
    if (!piece.info.empty())
      split.blocks.emplace_back(split.audio.size(), piece.info.substr(0, piece.info.find('\0')));
  }
  split.remaining = TakeRemainingAudio(buffer, headersDone, interval, position);
  return split;
}

}  // namespace

TEST(StreamSplitter, EveryIntervalGivesBackTheAudioExactlyInBoundedPieces) {
  const struct {
    const char* metaint;
    size_t audioBytes;
  } cases[] = {
      {"0", 5000},
      {"-1", 5000},
      {"1", 600},
      {"16", 5000},
      {"8192", 40000},
      {"2147483647", 3 * kLargestAudioPiece + 1000},
      {"99999999999", 3 * kLargestAudioPiece + 1000},
      {"abc", 5000},
  };
  // The most that waits in the receive buffer: an unfinished piece and one delivery.
  const auto bound = [](size_t delivery) {
    return kLargestAudioPiece + 1 + 255 * kMetadataUnit + delivery;
  };
  for (const auto& c : cases) {
    const int32_t interval = HeaderNumber(c.metaint);
    const StationAnswer answer = MakeStationAnswer(c.metaint, interval, c.audioBytes);
    for (size_t delivery : {answer.wire.size(), size_t{1}, size_t{1400}}) {
      SCOPED_TRACE(std::string(c.metaint) + " in pieces of " + std::to_string(delivery));
      const Split split = SplitInPieces(answer.wire, interval, delivery);
      EXPECT_TRUE(split.audio + split.remaining == answer.audio);
      EXPECT_EQ(split.blocks, answer.blocks);
      // Nothing waits for the end of a long period: no more than a piece is held back.
      EXPECT_LE(split.remaining.size(), kLargestAudioPiece);
      EXPECT_LE(split.largestPiece, kLargestAudioPiece);
      EXPECT_LE(split.largestBuffer, bound(std::min(delivery, answer.wire.size())));
    }
  }
}

TEST(StreamSplitter, ALongPeriodIsTakenInPartsAndItsMetadataStillEndsIt) {
  const size_t interval = 2 * kLargestAudioPiece + 100;
  const std::string audio = NoiseBytes(interval, 7);
  const std::string wire = kHeaders + audio + Meta("StreamTitle='T';") + "next";
  std::string buffer = wire;
  PeriodPosition position;
  const auto take = [&](bool headersDone) {
    return TakeNextPiece(buffer, headersDone, static_cast<int32_t>(interval), position);
  };
  EXPECT_EQ(take(false).kind, StreamPiece::Kind::kHeaderBlock);
  for (size_t part = 0; part < 2; ++part) {
    const StreamPiece piece = take(true);
    EXPECT_EQ(piece.kind, StreamPiece::Kind::kAudio);
    EXPECT_TRUE(piece.audio == audio.substr(part * kLargestAudioPiece, kLargestAudioPiece));
    EXPECT_TRUE(piece.info.empty());
    EXPECT_FALSE(piece.flush);
  }
  const StreamPiece last = take(true);
  EXPECT_EQ(last.audio, audio.substr(2 * kLargestAudioPiece));
  EXPECT_EQ(last.info.substr(0, last.info.find('\0')), "StreamTitle='T';");
  EXPECT_TRUE(last.flush);
  EXPECT_EQ(buffer, "next");
  EXPECT_EQ(position.audioTaken, 0u);
}

TEST(StreamSplitter, HeadersThatDoNotEndWithinTheBoundAreNoAnswer) {
  const std::string status = "ICY 200 OK\r\n";
  const auto headersOf = [&](size_t length) {
    std::string block = status;
    while (block.size() < length - 4) block += "x-filler:" + std::string(50, 'y') + "\r\n";
    block.resize(length - 4);
    block.replace(block.size() - 2, 2, "zz");  // no empty line before the last one
    return block + "\r\n\r\n";
  };
  // A block of exactly the longest length is read, with the audio after it left alone.
  std::string left;
  EXPECT_EQ(Arrivals({headersOf(kLongestHeaderBlock) + "AUDIO"}, 8, &left), (Seen{"H"}));
  EXPECT_EQ(left, "AUDIO");

  // One byte more, whole or in pieces: no answer, and the buffer lets go of its memory.
  for (size_t piece : {kLongestHeaderBlock + 1, size_t{4096}}) {
    std::string buffer;
    bool headersDone = false;
    PeriodPosition position;
    const std::string wire = headersOf(kLongestHeaderBlock + 1);
    StreamPiece taken;
    for (size_t at = 0; at < wire.size() && taken.kind == StreamPiece::Kind::kNone; at += piece) {
      buffer.append(wire, at, piece);
      taken = TakeNextPiece(buffer, headersDone, 8, position);
    }
    EXPECT_EQ(taken.kind, StreamPiece::Kind::kHeadersTooLong) << piece;
    EXPECT_TRUE(buffer.empty());
    EXPECT_LT(buffer.capacity(), 64u);
  }
}

TEST(StreamSplitter, AudioThatHasWaitedIsTakenBeforeItsPeriodEnds) {
  // The audio of an unfinished period goes out early; its length byte and metadata block still
  // end the period where the interval puts them.
  const std::string title = Meta("StreamTitle='T';");
  const struct {
    const char* name;
    std::vector<std::string> arrivals;  // after the headers; the early take follows the first
    std::string early;                  // what the early take takes
    Seen seen;                          // what the following arrivals take
  } cases[] = {
      {"part of a period",
       {"abc", "defgh" + title, "12345678" + Meta("")},
       "abc",
       {"A:defgh|StreamTitle='T';", "a:12345678"}},
      {"the whole period before its length byte",
       {"abcdefgh", title},
       "abcdefgh",
       {"A:|StreamTitle='T';"}},
      {"the period with half its metadata",
       {"abcdefgh" + title.substr(0, 9), title.substr(9)},
       "abcdefgh",
       {"A:|StreamTitle='T';"}},
      {"the period and a length byte 0", {"abcdefgh" + Meta("") + "1234"}, "abcdefgh", {"a:"}},
      {"nothing of the period yet", {"", "abcdefgh" + title}, "", {"A:abcdefgh|StreamTitle='T';"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buffer = kHeaders + c.arrivals[0];
    PeriodPosition position;
    ASSERT_EQ(TakeNextPiece(buffer, false, 8, position).kind, StreamPiece::Kind::kHeaderBlock);
    EXPECT_EQ(ArrivedAudio(buffer, true, 8, position), c.early.size());
    EXPECT_EQ(TakeArrivedAudio(buffer, true, 8, position), c.early);
    EXPECT_EQ(ArrivedAudio(buffer, true, 8, position), 0u);
    Seen seen;
    for (size_t i = 1; i <= c.arrivals.size(); ++i) {
      if (i < c.arrivals.size()) buffer += c.arrivals[i];
      for (StreamPiece piece = TakeNextPiece(buffer, true, 8, position);
           piece.kind != StreamPiece::Kind::kNone;
           piece = TakeNextPiece(buffer, true, 8, position)) {
        seen.push_back((piece.flush ? "A:" : "a:") + piece.audio +
                       (piece.flush ? "|" + piece.info.substr(0, piece.info.find('\0')) : ""));
      }
    }
    EXPECT_EQ(seen, c.seen);
  }
  // Without an interval everything waiting is audio; in header mode nothing is.
  std::string raw = "any bytes";
  PeriodPosition position;
  EXPECT_EQ(ArrivedAudio(raw, false, 8, position), 0u);
  EXPECT_EQ(TakeArrivedAudio(raw, false, 8, position), "");
  EXPECT_EQ(TakeArrivedAudio(raw, true, 0, position), "any bytes");
  EXPECT_TRUE(raw.empty());
}

TEST(ArrivalLog, TellsWhenTheBytesStillInTheBufferArrived) {
  ArrivalLog log;
  EXPECT_FALSE(log.FirstOfLast(0));
  log.Add(100, 1000);
  log.Add(0, 1500);  // nothing arrived
  log.Add(50, 2000);
  log.Add(30, 3000);
  EXPECT_EQ(log.FirstOfLast(180), 1000u);
  EXPECT_EQ(log.FirstOfLast(81), 1000u);  // one byte of the first arrival left
  EXPECT_EQ(log.FirstOfLast(80), 2000u);
  EXPECT_EQ(log.FirstOfLast(30), 3000u);
  // What was forgotten stays forgotten; bytes the log never heard of are as old as its oldest.
  EXPECT_EQ(log.FirstOfLast(500), 3000u);
  EXPECT_EQ(log.FirstOfLast(1), 3000u);
  EXPECT_FALSE(log.FirstOfLast(0));
  EXPECT_FALSE(log.FirstOfLast(10));
  log.Add(5, 4000);
  EXPECT_EQ(log.FirstOfLast(5), 4000u);
}
