/*
 * Wraps one audio compression manager stream from MP3 frames to 16-bit PCM with the same channel
 * count and sample rate. Open must come first. Decode puts any bytes the stream did not take ahead
 * of the next call's frames. Close, a new Open or the destructor drops those bytes together with
 * the stream.
 */
#include "platform/Mp3Decoder.h"

#include <algorithm>

namespace platform {
namespace {

// What the decoders expect when frames carry no stated delay of their own.
constexpr WORD kTypicalCodecDelay = 1393;

}  // namespace

Mp3Decoder::~Mp3Decoder() { Close(); }

void Mp3Decoder::Close() {
  if (stream_) acmStreamClose(stream_, 0);
  stream_ = nullptr;
  pending_.clear();
}

bool Mp3Decoder::Open(const Mp3FrameHeader& header) {
  Close();
  MPEGLAYER3WAVEFORMAT mp3{};
  mp3.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
  mp3.wfx.nChannels = static_cast<WORD>(header.channels);
  mp3.wfx.nSamplesPerSec = static_cast<DWORD>(header.sampleRate);
  // Kilobits to bytes per second: 128 kbps gives 16,000.
  mp3.wfx.nAvgBytesPerSec = static_cast<DWORD>(header.bitrateKbps) * 1000 / 8;
  mp3.wfx.nBlockAlign = 1;
  mp3.wfx.wBitsPerSample = 0;
  mp3.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
  mp3.wID = MPEGLAYER3_ID_MPEG;
  mp3.fdwFlags = MPEGLAYER3_FLAG_PADDING_ISO;
  mp3.nBlockSize = static_cast<WORD>(header.frameBytes);
  mp3.nFramesPerBlock = 1;
  mp3.nCodecDelay = kTypicalCodecDelay;

  WAVEFORMATEX pcm{};
  pcm.wFormatTag = WAVE_FORMAT_PCM;
  pcm.nChannels = static_cast<WORD>(header.channels);
  pcm.nSamplesPerSec = static_cast<DWORD>(header.sampleRate);
  pcm.wBitsPerSample = 16;
  // 16-bit stereo at 44,100 Hz gives a block of 4 bytes and 176,400 bytes a second, the rate the
  // player sizes its pieces by.
  pcm.nBlockAlign = static_cast<WORD>(pcm.nChannels * pcm.wBitsPerSample / 8);
  pcm.nAvgBytesPerSec = pcm.nSamplesPerSec * pcm.nBlockAlign;

  HACMSTREAM stream = nullptr;
  if (acmStreamOpen(&stream, nullptr, &mp3.wfx, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) !=
      MMSYSERR_NOERROR) {
    return false;
  }
  stream_ = stream;
  input_ = header;
  pcm_ = pcm;
  return true;
}

bool Mp3Decoder::Decode(const std::string& frames, std::string& pcm) {
  if (!stream_) return false;
  // Bytes the decoder did not take last time go first; the decoder wants a writable buffer.
  pending_ += frames;
  // No input at all counts as success and adds no PCM.
  if (pending_.empty()) return true;
  DWORD outputBytes = 0;
  if (acmStreamSize(stream_, static_cast<DWORD>(pending_.size()), &outputBytes,
                    ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR) {
    return false;
  }
  // Decoders may hold a frame back until the next one arrives and then give both at once.
  outputBytes += 2 * static_cast<DWORD>(input_.samplesPerFrame) * pcm_.nBlockAlign;
  std::string output(outputBytes, '\0');
  ACMSTREAMHEADER h{};
  h.cbStruct = sizeof h;
  h.pbSrc = reinterpret_cast<BYTE*>(pending_.data());
  h.cbSrcLength = static_cast<DWORD>(pending_.size());
  h.pbDst = reinterpret_cast<BYTE*>(output.data());
  h.cbDstLength = outputBytes;
  if (acmStreamPrepareHeader(stream_, &h, 0) != MMSYSERR_NOERROR) return false;
  const MMRESULT converted = acmStreamConvert(stream_, &h, 0);
  const DWORD used = h.cbSrcLengthUsed;
  const DWORD produced = h.cbDstLengthUsed;
  acmStreamUnprepareHeader(stream_, &h, 0);
  // A failed conversion drops all held input, so the next call starts from its own frames alone.
  if (converted != MMSYSERR_NOERROR) {
    pending_.clear();
    return false;
  }
  // Only the bytes the stream used leave; the rest wait for the next call.
  pending_.erase(0, std::min<size_t>(used, pending_.size()));
  pcm.append(output.data(), produced);
  return true;
}

}  // namespace platform
