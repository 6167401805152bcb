// Frames and decoding. The fixture tone.mp3 is two seconds of a 440/660 Hz stereo tone made with
// `lame -t --cbr -b 128 -m j --resample 44.1`: 78 MPEG-1 Layer III frames of 1,152 samples,
// without a tag frame.
#include <gtest/gtest.h>

#include "platform/Mp3Decoder.h"
#include "platform/Mp3Frames.h"
#include "tests/platform/MediaPlayerTestFiles.h"

using namespace platform;

TEST(Mp3FrameHeader, ReadsLayerThreeHeadersAndRefusesTheRest) {
  const struct {
    unsigned char bytes[4];
    int version, kbps, rate, channels, samples, frameBytes;  // version 0: no frame
  } cases[] = {
      {{0xFF, 0xFB, 0x90, 0x44}, 10, 128, 44100, 2, 1152, 417},
      {{0xFF, 0xFB, 0x92, 0x44}, 10, 128, 44100, 2, 1152, 418},  // padded
      {{0xFF, 0xFB, 0xE4, 0xC0}, 10, 320, 48000, 1, 1152, 960},
      {{0xFF, 0xF3, 0x84, 0xC4}, 20, 64, 24000, 1, 576, 192},
      {{0xFF, 0xE3, 0x18, 0x44}, 25, 8, 8000, 2, 576, 72},
      {{0xFF, 0xFD, 0x90, 0x44}, 0, 0, 0, 0, 0, 0},  // Layer II
      {{0xFF, 0xFF, 0x90, 0x44}, 0, 0, 0, 0, 0, 0},  // Layer I
      {{0xFF, 0xF9, 0x90, 0x44}, 0, 0, 0, 0, 0, 0},  // Layer "0" as AAC's ADTS headers have
      {{0xFF, 0xEB, 0x90, 0x44}, 0, 0, 0, 0, 0, 0},  // reserved version
      {{0xFF, 0xFB, 0x00, 0x44}, 0, 0, 0, 0, 0, 0},  // free format
      {{0xFF, 0xFB, 0xF0, 0x44}, 0, 0, 0, 0, 0, 0},  // bitrate index 15
      {{0xFF, 0xFB, 0x9C, 0x44}, 0, 0, 0, 0, 0, 0},  // reserved sample rate
      {{0xFF, 0xFB, 0x90, 0x46}, 0, 0, 0, 0, 0, 0},  // reserved emphasis
      {{0xFF, 0x1B, 0x90, 0x44}, 0, 0, 0, 0, 0, 0},  // no sync
      {{0x7F, 0xFB, 0x90, 0x44}, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.bytes, c.bytes + 4)));
    const auto h = ParseMp3FrameHeader(c.bytes);
    if (c.version == 0) {
      EXPECT_FALSE(h.has_value());
      continue;
    }
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->version, c.version);
    EXPECT_EQ(h->bitrateKbps, c.kbps);
    EXPECT_EQ(h->sampleRate, c.rate);
    EXPECT_EQ(h->channels, c.channels);
    EXPECT_EQ(h->samplesPerFrame, c.samples);
    EXPECT_EQ(h->frameBytes, c.frameBytes);
  }
}

// The fixture arriving in small pieces, cut in the middle of frames, as a growing file does.
TEST(Mp3Decoder, DecodesEverySampleOfTheFixture) {
  const std::string mp3 = ReadFixture(kToneFixture);
  Mp3FrameScanner scanner;
  Mp3Decoder decoder;
  std::string frames, pcm;
  int count = 0;
  for (size_t at = 0; at < mp3.size(); at += 1000) {
    scanner.Append(mp3.data() + at, std::min<size_t>(1000, mp3.size() - at));
    while (auto frame = scanner.Next()) {
      if (!decoder.IsOpen()) {
        ASSERT_TRUE(decoder.Open(frame->header));
      }
      ASSERT_TRUE(decoder.Takes(frame->header));
      ASSERT_TRUE(decoder.Decode(frame->bytes, pcm));
      frames += frame->bytes;
      ++count;
    }
  }
  EXPECT_EQ(count, kToneFrames);
  EXPECT_EQ(frames, mp3);
  EXPECT_EQ(decoder.pcmFormat().nSamplesPerSec, 44100u);
  EXPECT_EQ(decoder.pcmFormat().nChannels, 2);
  EXPECT_EQ(decoder.pcmFormat().wBitsPerSample, 16);
  EXPECT_EQ(pcm.size(), kTonePcmBytes);
}

TEST(Mp3FrameScanner, SkipsWhatIsNoAudioAndKeepsEveryFrame) {
  const std::string mp3 = ReadFixture(kToneFixture);
  const std::vector<size_t> at = FrameOffsets(mp3);
  ASSERT_EQ(at.size(), static_cast<size_t>(kToneFrames));
  // Sync bytes with a valid header inside the junk must not pass for a frame.
  const std::string junk = std::string("junk\xFF\xFB\x90\x44 more junk\xFF\xFB", 21) +
                           PseudoRandomBytes(3000, 7) + "\xFF";
  const std::string stream = junk + mp3.substr(0, at[40]) + junk + mp3.substr(at[40]);

  Mp3FrameScanner scanner;
  scanner.Append(stream.data(), stream.size());
  std::string frames;
  int count = 0;
  while (auto frame = scanner.Next()) {
    frames += frame->bytes;
    ++count;
  }
  EXPECT_EQ(count, kToneFrames);
  EXPECT_EQ(frames, mp3);
  EXPECT_EQ(scanner.skippedSinceLastFrame(), 0u);

  // Junk alone gives nothing and is counted; a false sync near the end may still wait.
  Mp3FrameScanner junkOnly;
  const std::string noise = PseudoRandomBytes(5000, 11);
  junkOnly.Append(noise.data(), noise.size());
  EXPECT_FALSE(junkOnly.Next().has_value());
  EXPECT_GT(junkOnly.skippedSinceLastFrame(), 5000u - 1500u);
}
