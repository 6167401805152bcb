#include <array>

#include "platform/AudioOutput.h"
#include "platform/Handles.h"

namespace platform {
namespace {

// Pieces in flight at once; with the player's pieces of a quarter second this keeps about two
// seconds queued, enough to ride over a slow moment of the worker.
constexpr size_t kPiecesInFlight = 8;

class WaveOutput : public AudioOutput {
 public:
  WaveOutput() = default;
  ~WaveOutput() override {
    if (device_) {
      waveOutReset(device_);  // marks every queued piece done
      Reclaim();
      waveOutClose(device_);
    }
  }
  WaveOutput(const WaveOutput&) = delete;
  WaveOutput& operator=(const WaveOutput&) = delete;

  bool Open(const WAVEFORMATEX& format) override {
    if (waveOutGetNumDevs() == 0) return false;
    pieceDone_ = OwnedHandle(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!pieceDone_) return false;
    WAVEFORMATEX wanted = format;
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &wanted, reinterpret_cast<DWORD_PTR>(pieceDone_.get()), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
      return false;
    }
    device_ = device;
    return true;
  }

  bool HasRoom() override {
    Reclaim();
    for (const Piece& piece : pieces_) {
      if (!piece.queued) return true;
    }
    return false;
  }

  bool Write(std::string pcm) override {
    Reclaim();
    for (Piece& piece : pieces_) {
      if (piece.queued) continue;
      piece.pcm = std::move(pcm);
      piece.header = WAVEHDR{};
      piece.header.lpData = piece.pcm.data();
      piece.header.dwBufferLength = static_cast<DWORD>(piece.pcm.size());
      if (waveOutPrepareHeader(device_, &piece.header, sizeof piece.header) != MMSYSERR_NOERROR) {
        return false;
      }
      if (waveOutWrite(device_, &piece.header, sizeof piece.header) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(device_, &piece.header, sizeof piece.header);
        return false;
      }
      piece.queued = true;
      return true;
    }
    return false;
  }

  bool Drained() override {
    Reclaim();
    for (const Piece& piece : pieces_) {
      if (piece.queued) return false;
    }
    return true;
  }

  HANDLE PieceDoneEvent() override { return pieceDone_.get(); }

 private:
  struct Piece {
    WAVEHDR header{};
    std::string pcm;
    bool queued = false;
  };

  // Takes back the pieces the device has finished with.
  void Reclaim() {
    for (Piece& piece : pieces_) {
      // The device sets the flag from its own thread.
      const DWORD flags = static_cast<volatile DWORD&>(piece.header.dwFlags);
      if (!piece.queued || !(flags & WHDR_DONE)) continue;
      waveOutUnprepareHeader(device_, &piece.header, sizeof piece.header);
      piece.queued = false;
    }
  }

  HWAVEOUT device_ = nullptr;
  OwnedHandle pieceDone_;
  std::array<Piece, kPiecesInFlight> pieces_;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeWaveOutput() { return std::make_unique<WaveOutput>(); }

}  // namespace platform
