// The connection to the station and the reading of what it sends.
#include <algorithm>
#include <chrono>

#include "main/capture/IcyProtocol.h"
#include "main/capture/Statistics.h"
#include "main/capture/StreamSplitter.h"
#include "main/windows/frmMain.h"
#include "platform/CaughtExceptions.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace sarvinel {
namespace {

constexpr char kCannotConnect[] = "Ne mogu da se spojim na server.";
constexpr char kBitrateUnit[] = " kBit/sec";

// Header fields and metadata items, named as the server sends them.
constexpr char kIcyUrl[] = "icy-url";
constexpr char kIcyBitrate[] = "icy-br";
constexpr char kIcyName[] = "icy-name";
constexpr char kIcyGenre[] = "icy-genre";
constexpr char kIcyMetaInterval[] = "icy-metaint";
constexpr char kStreamTitle[] = "streamtitle";
constexpr char kStreamUrl[] = "streamurl";

int32_t Wrapped(uint32_t value) { return static_cast<int32_t>(value); }

// What the user is told about a URL that SplitStationUrl refuses: the whole URL upper-cased.
std::string IllegalLocatorMessage(std::string_view url) {
  return platform::UpperCaseAnsi(url) + "\r\n\r\n is an illegal Internet Resource Locator.";
}

ClockTime LocalClockTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// The timer that brings the next step of the stream when it waits behind input and painting.
constexpr UINT_PTR kStreamStepTimer = 1;

}  // namespace

bool frmMain::ConnectStation() {
  const std::string& url = session.streamUrl;
  const std::optional<StationAddress> address = SplitStationUrl(url);
  if (!address) {
    platform::ShowMessageBox(hWnd(), IllegalLocatorMessage(url), Caption(),
                             MB_OK | MB_ICONEXCLAMATION);
    return false;
  }

  Winsock.Close();
  Winsock.Connect(address->host, address->port);
  bool connected;
  {
    platform::BusyPointer busy;
    // A refused or broken attempt ends the wait at once; only silence waits for the deadline.
    platform::WaitPumpingUntil(
        [this] {
          const platform::SocketState state = Winsock.State();
          return state == platform::SocketState::kConnected ||
                 state == platform::SocketState::kClosing || state == platform::SocketState::kError;
        },
        connectWaitMs_);
    connected = Winsock.State() == platform::SocketState::kConnected;
  }
  if (!connected) {
    platform::ShowMessageBox(hWnd(), kCannotConnect, Caption(), MB_OK | MB_ICONSTOP);
    return false;
  }
  Winsock.SendData(BuildStreamRequest(*address));
  return true;
}

void frmMain::Winsock_DataArrival(int32_t bytesTotal) {
  // The step fetches what it needs itself, which may be less than what is announced.
  (void)bytesTotal;
  StreamStep();
}

void frmMain::StreamStep() {
  // A step that runs already (it pumps messages before it opens a file) goes on afterwards and
  // looks then for what is waiting; nothing is handled while a file is being opened.
  if (streamStepRunning_) return;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  };
  const uint32_t stops = sessionStops_;
  {
    const Running running(streamStepRunning_);
    // A step works off pieces for a short while rather than one: each step costs a message
    // through the window system, and the window gets its turn between steps all the same.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(streamStepWorkMs_);
    while (TakeStreamPiece() && sessionStops_ == stops && session.isRecording &&
           std::chrono::steady_clock::now() < end) {
    }
  }
  if (sessionStops_ == stops && session.isRecording) {
    if (StreamDataWaiting()) {
      QueueStreamStep();
    } else {
      WriteOutEndedStream();
    }
  }
  ScheduleWriteOut();
}

bool frmMain::TakeStreamPiece() {
  // Only what is needed is fetched, so the receive buffer holds no more than one piece and one
  // fetch, however fast the station sends.
  const bool fetched = !HasCompletePiece(session.receiveBuffer, session.headersDone,
                                         session.metaInterval, period_) &&
                       FetchArrivedData();
  // The audio of a piece is as old as its first byte.
  const std::optional<uint64_t> arrived = receivedAt_.FirstOfLast(session.receiveBuffer.size());
  StreamPiece piece =
      TakeNextPiece(session.receiveBuffer, session.headersDone, session.metaInterval, period_);
  if (!fetched && piece.kind == StreamPiece::Kind::kNone) return false;
  // Data came, or received audio is being worked off: the connection is not silent.
  if (session.idleTicks == kIdleTicksTripped) tmrAnim.SetEnabled(true);
  session.idleTicks = 0;
  pieceArrivedAt_ = arrived;
  HandleStreamPiece(piece);
  pieceArrivedAt_.reset();
  return true;
}

bool frmMain::FetchArrivedData() {
  Winsock.GetData(session.lastChunk);
  if (session.lastChunk.empty()) return false;
  const auto bytesTotal = static_cast<int32_t>(session.lastChunk.size());
  session.packetCount = Wrapped(static_cast<uint32_t>(session.packetCount) + 1);
  lbPackets.SetCaption(std::to_string(session.packetCount));
  session.receiveBuffer += session.lastChunk;
  receivedAt_.Add(session.lastChunk.size(), tickCount_());

  session.bytesReceived =
      Wrapped(static_cast<uint32_t>(session.bytesReceived) + static_cast<uint32_t>(bytesTotal));
  if (session.packetCount != 0) {
    session.averagePacket =
        platform::ToInt32Wrapping(static_cast<double>(session.bytesReceived) / session.packetCount);
  }
  session.maxBufferLength =
      std::max(session.maxBufferLength, static_cast<int32_t>(session.receiveBuffer.size()));
  session.maxPacket = std::max(session.maxPacket, bytesTotal);
  return true;
}

void frmMain::HandleStreamPiece(StreamPiece& piece) {
  // The buffer was cut before the piece is handed on, so that a stop inside the handling sees
  // only what is still to do.
  switch (piece.kind) {
    case StreamPiece::Kind::kNone:
      return;
    case StreamPiece::Kind::kHeadersTooLong:
      StreamRefused();
      return;
    case StreamPiece::Kind::kHeaderBlock:
      // An error page or a redirection is no stream, and none of it may reach a file.
      if (!AnswersWithStream(piece.info)) {
        StreamRefused();
        return;
      }
      // The interval belongs to the answer that announces it: an answer without one carries no
      // metadata, whatever the station before announced.
      session.metaInterval = 0;
      session.infoText = std::move(piece.info);
      ParseStreamInfo(std::string(session.infoText), InfoBlock::kHeaders);
      session.headersDone = true;
      return;
    case StreamPiece::Kind::kAudio: {
      const uint32_t stops = sessionStops_;
      if (!piece.info.empty()) session.infoText = piece.info;
      WriteStreamData(piece.audio, piece.flush);
      // The limit may have stopped the session inside the write: then this step is done.
      if (sessionStops_ != stops || piece.info.empty()) return;
      ParseStreamInfo(piece.info, InfoBlock::kMetadata);
      return;
    }
  }
}

void frmMain::StreamRefused() {
  const uint32_t stops = sessionStops_;
  Winsock.Close();
  std::string().swap(session.receiveBuffer);
  platform::ShowMessageBox(hWnd(), kCannotConnect, Caption(), MB_OK | MB_ICONSTOP);
  // The user may have stopped the session while the message was shown.
  if (sessionStops_ != stops || !session.isRecording) return;
  StopFailedConnection();
  // As after a connection that never stood, the watchdog goes on and hides the warning later.
  tmrAnim.SetEnabled(true);
}

void frmMain::Winsock_Close() {
  // The step that finds nothing more waiting writes out what the station sent; a step under way
  // looks for the end when it is done.
  if (session.isRecording) StreamStep();
}

void frmMain::WriteOutEndedStream() {
  const platform::SocketState state = Winsock.State();
  if (state != platform::SocketState::kClosing && state != platform::SocketState::kError) return;
  if (session.receiveBuffer.empty() && session.writeBuffer.empty()) return;
  // Nothing more comes: an unfinished period is all there is of it.
  const std::string audio =
      TakeRemainingAudio(session.receiveBuffer, session.headersDone, session.metaInterval, period_);
  WriteStreamData(audio, true);
}

std::optional<uint64_t> frmMain::OldestWaitingAudio() {
  if (const std::optional<uint64_t> buffered = recording_.BufferedSince()) return buffered;
  if (ArrivedAudio(session.receiveBuffer, session.headersDone, session.metaInterval, period_) ==
      0) {
    return std::nullopt;
  }
  return receivedAt_.FirstOfLast(session.receiveBuffer.size());
}

void frmMain::ScheduleWriteOut() {
  const std::optional<uint64_t> oldest = OldestWaitingAudio();
  // Without audio in memory a tick that is still to come finds nothing and rests.
  if (!oldest) return;
  const uint64_t due = *oldest + kLongestAudioWaitMs;
  // The tick that comes first tells when the audio after it is due.
  if (tmrWriteOut.Running() && writeOutTickAt_ <= due) return;
  const uint64_t now = tickCount_();
  const uint64_t wait = std::max<uint64_t>(due > now ? due - now : 0, USER_TIMER_MINIMUM);
  writeOutTickAt_ = now + wait;
  tmrWriteOut.SetInterval(static_cast<int>(wait));
  tmrWriteOut.SetEnabled(true);
}

void frmMain::tmrWriteOut_Timer() {
  tmrWriteOut.SetEnabled(false);
  // A step under way (it pumps messages while it opens a file) schedules again when it ends.
  if (streamStepRunning_) return;
  const std::optional<uint64_t> oldest = OldestWaitingAudio();
  if (oldest && tickCount_() >= *oldest + kLongestAudioWaitMs) {
    // The audio of an unfinished period goes with what is buffered; the rest of the period, its
    // length byte and its metadata are taken as usual when they come.
    const std::string audio =
        TakeArrivedAudio(session.receiveBuffer, session.headersDone, session.metaInterval, period_);
    WriteStreamData(audio, true);
  }
  ScheduleWriteOut();
}

bool frmMain::StreamDataWaiting() const {
  return HasCompletePiece(session.receiveBuffer, session.headersDone, session.metaInterval,
                          period_) ||
         Winsock.BytesPending() > 0;
}

void frmMain::QueueStreamStep() {
  if (streamStepQueued_ || !hWnd()) return;
  streamStepQueued_ = true;
  // A posted message comes before input, painting and timer ticks: while a burst is worked off,
  // the steps now and then wait behind those on a timer, so that the window keeps answering.
  const ULONGLONG now = GetTickCount64();
  if (now - streamStepsGaveWay_ >= streamStepsGiveWayMs_ && platform::UserMessagesWaiting()) {
    streamStepsGaveWay_ = now;
    streamStepTimer_ =
        platform::OwnedTimer::ForWindow(hWnd(), kStreamStepTimer, USER_TIMER_MINIMUM);
  } else if (!PostMessageA(hWnd(), kStreamStepMessage, 0, 0)) {
    platform::ReportFailure("posting the stream's next step");
  }
}

LRESULT frmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool timer = message == WM_TIMER && wParam == kStreamStepTimer;
  if (message == kStreamStepMessage || timer) {
    if (timer) streamStepTimer_.Kill();
    streamStepQueued_ = false;
    StreamStep();
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

void frmMain::ParseStreamInfo(const std::string& text, InfoBlock kind) {
  if (kind == InfoBlock::kHeaders) {
    for (const auto& [key, value] : ParseHeaderBlock(text)) {
      if (key == kIcyUrl) {
        SetLinkLabel(platform::TrimSpaces(value), lbStream);
      } else if (key == kIcyBitrate) {
        session.bitrateKbps = HeaderNumber(value);
        const uint32_t kbps = static_cast<uint32_t>(session.bitrateKbps);
        session.playbackThreshold = Wrapped(kbps << 10);
        // An eighth of the product as it wrapped, like the threshold, not of the true product.
        session.bytesPerSecond = session.playbackThreshold / 8;
        lbBitrate.SetCaption(std::to_string(session.bitrateKbps) + kBitrateUnit);
      } else if (key == kIcyName) {
        lbStream.SetCaption(platform::TrimSpaces(value));
        lbStream.SetToolTipText(lbStream.Caption());
      } else if (key == kIcyGenre) {
        lbGenre.SetCaption(platform::TrimSpaces(value));
      } else if (key == kIcyMetaInterval) {
        session.metaInterval = HeaderNumber(value);
      }
    }
    return;
  }

  const uint32_t stops = sessionStops_;
  for (const auto& [key, value] : ParseMetadataBlock(text)) {
    // A title change can let other events run; one that stops the session ends the reading.
    if (sessionStops_ != stops) return;
    if (key == kStreamTitle) {
      lbSong.SetCaption(MakeTitle(value, LocalClockTime()));
    } else if (key == kStreamUrl) {
      SetLinkLabel(Unquoted(value), lbSong);
    }
  }
}

}  // namespace sarvinel
