#pragma once
// The recording state that the main window keeps for as long as it lives and that the stream
// capture and the window's own handlers share. Counters are 32-bit and wrap around; texts and
// buffers hold the stream's bytes as they came.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "main/capture/TitlePattern.h"
#include "main/services/clsSystray.h"

namespace sarvinel {

class clsUnhook;
class ROUND_FORM;

struct SessionState {
  // Undoes the focus subclassing of the window's controls when the window goes.
  std::shared_ptr<clsUnhook> unhookGuard;
  // Number of the open recording file; 0 = no file open.
  int32_t recordingFile = 0;
  // Which activity picture is in front (0 to 2).
  int32_t animFrame = 0;
  // Watchdog ticks since the last data arrival; kIdleTicksTripped once it has tripped.
  int32_t idleTicks = 0;
  // Audio bytes between two metadata length bytes ("icy-metaint"); kept from the last session
  // until new response headers set it.
  int32_t metaInterval = 0;
  // Stream bitrate in kbit/s ("icy-br"); 0 = unknown. Kept across sessions like metaInterval.
  int32_t bitrateKbps = 0;
  // bitrateKbps x 1,024: the length the recording file must exceed before it is played.
  int32_t playbackThreshold = 0;
  // bitrateKbps x 1,024 / 8: turns byte counts into seconds.
  int32_t bytesPerSecond = 0;
  // Data arrivals of the session (shown in lbPackets).
  int32_t packetCount = 0;
  // Kept, never shown: bytes announced by the data arrivals, the longest receive buffer, the
  // average and the largest arrival.
  int32_t bytesReceived = 0;
  int32_t maxBufferLength = 0;
  int32_t averagePacket = 0;
  int32_t maxPacket = 0;
  // Audio bytes of the session handed to the writer while a file was open, less discarded files.
  int32_t sessionBytes = 0;
  // Bytes and writes of the current recording file.
  int32_t fileBytes = 0;
  int32_t fileWrites = 0;
  // Writes of the session, less those of discarded files.
  int32_t sessionWrites = 0;
  // Audio bytes of the current recording file handed to the writer.
  int32_t titleBytes = 0;
  // The response headers have been read; the stream is in audio mode.
  bool headersDone = false;
  // A session runs.
  bool isRecording = false;
  // The program was started with switches; it starts a session when the window is activated.
  bool startedFromCommandLine = false;
  // The terms were accepted.
  bool rulesAccepted = false;
  // Tray balloons may be shown.
  bool balloonsEnabled = false;
  // The stations' addresses, by index of the station box.
  std::vector<std::string> stationUrls;
  // The lower-cased title patterns; empty means no patterns.
  TitlePatternList titlePatterns;
  // Address of the station to connect to.
  std::string streamUrl;
  // Path of the current recording file, or of the next one before a title arrives.
  std::string outputPath;
  // The bytes fetched by the last data arrival.
  std::string lastChunk;
  // Received bytes not yet separated into headers, audio and metadata.
  std::string receiveBuffer;
  // The last header block or metadata block that was read.
  std::string infoText;
  // Audio waiting to be written; empty whenever no file is open.
  std::string writeBuffer;
  // The design captions of lbStream and lbSong, shown again when a session stops.
  std::string defaultStationCaption;
  std::string defaultTitleCaption;
  // Shapes the window's region.
  std::shared_ptr<ROUND_FORM> roundForm;
  // The tray icon.
  std::unique_ptr<clsSystray> Systray;
};

}  // namespace sarvinel
