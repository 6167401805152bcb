// A demo radio station for trying Sarvinel out: serves one MP3 file over and over on 127.0.0.1
// in the streaming radio manner (HTTP/1.0 with "icy-metaint" and in-band "StreamTitle"
// metadata), at the pace of its bitrate, with a new title every half minute by default: long
// enough for a title's file to pass Sarvinel's playback threshold (bitrate x 1,024 bytes, eight
// seconds of audio) and to be played while it is recorded, as a real station's songs are.
//
//   demo_station.exe <port> <file.mp3> [seconds per title]
#include <windows.h>
#include <winsock2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

constexpr int kDefaultBitrateKbps = 128;
constexpr int kMetaInterval = 8192;  // audio bytes between titles' blocks
constexpr int kTicksPerSecond = 10;
constexpr int kDefaultSecondsPerTitle = 30;
constexpr size_t kLongestRequest = 16384;

const char* const kTitles[] = {"Demo Artist - First Tune", "Demo Artist - Second Tune",
                               "Another Band - Third Tune", "Another Band - Fourth Tune"};

// The bitrate of the file's first MPEG-1 Layer III frame, which sets the pace of the stream.
int BitrateOf(const std::string& audio) {
  static constexpr int kLayer3Kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                          112, 128, 160, 192, 224, 256, 320, 0};
  for (size_t i = 0; i + 2 < audio.size(); ++i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(audio[i + k]); };
    // Frame sync, MPEG-1, Layer III.
    if (byte(0) == 0xFF && (byte(1) & 0xFE) == 0xFA) {
      const int kbps = kLayer3Kbps[byte(2) >> 4];
      if (kbps) return kbps;
    }
  }
  return kDefaultBitrateKbps;
}

// The block that carries a title: a length byte (in units of 16) and the text padded with zeros.
std::string MetadataBlock(const std::string& text) {
  std::string padded = text;
  padded.resize((text.size() + 15) / 16 * 16, '\0');
  return std::string(1, static_cast<char>(padded.size() / 16)) + padded;
}

bool SendAll(SOCKET client, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const int n = send(client, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void Serve(SOCKET client, const std::string& audio, int secondsPerTitle) {
  const int bitrateKbps = BitrateOf(audio);
  const int bytesPerSecond = bitrateKbps * 1000 / 8;
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kLongestRequest) {
    const int got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  const bool wantsTitles = request.find("Icy-MetaData: 1") != std::string::npos;
  std::string headers =
      "ICY 200 OK\r\nicy-name:Sarvinel Demo Station\r\nicy-genre:Demo\r\n"
      "icy-url:http://127.0.0.1/\r\nicy-br:" +
      std::to_string(bitrateKbps) + "\r\n";
  if (wantsTitles) headers += "icy-metaint:" + std::to_string(kMetaInterval) + "\r\n";
  headers += "\r\n";
  if (!SendAll(client, headers)) return;

  size_t position = 0;  // in the audio file, which loops
  int untilMetadata = kMetaInterval;
  size_t titleIndex = 0;
  std::string pendingTitle = kTitles[0];
  const ULONGLONG start = GetTickCount64();
  ULONGLONG sentBytes = 0;
  for (;;) {
    // Audio due by now at the bitrate's pace (a second's worth at once at the start, so that
    // the player has something to begin with).
    const ULONGLONG due = bytesPerSecond + (GetTickCount64() - start) * bytesPerSecond / 1000;
    std::string piece;
    while (sentBytes < due) {
      const size_t take =
          std::min<size_t>({audio.size() - position, static_cast<size_t>(due - sentBytes),
                            static_cast<size_t>(untilMetadata)});
      piece.append(audio, position, take);
      position = (position + take) % audio.size();
      sentBytes += take;
      untilMetadata -= static_cast<int>(take);
      if (untilMetadata == 0) {
        untilMetadata = kMetaInterval;
        if (!wantsTitles) continue;
        piece += MetadataBlock(pendingTitle.empty()
                                   ? std::string()
                                   : "StreamTitle='" + pendingTitle + "';StreamUrl='';");
        pendingTitle.clear();
      }
    }
    if (!SendAll(client, piece)) return;
    const ULONGLONG elapsedSeconds = (GetTickCount64() - start) / 1000;
    const size_t wanted =
        static_cast<size_t>(elapsedSeconds / secondsPerTitle) % std::size(kTitles);
    if (wanted != titleIndex) {
      titleIndex = wanted;
      pendingTitle = kTitles[titleIndex];
    }
    Sleep(1000 / kTicksPerSecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: demo_station <port> <file.mp3> [seconds per title]\n");
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const int secondsPerTitle = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultSecondsPerTitle;
  std::ifstream in(argv[2], std::ios::binary);
  const std::string audio((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (audio.empty()) {
    std::fprintf(stderr, "demo_station: cannot read %s\n", argv[2]);
    return 1;
  }

  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 1;
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<u_short>(port));
  if (listener == INVALID_SOCKET ||
      bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, SOMAXCONN) != 0) {
    std::fprintf(stderr, "demo_station: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  for (;;) {
    const SOCKET client = accept(listener, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    std::thread([client, &audio, secondsPerTitle] {
      Serve(client, audio, secondsPerTitle);
      closesocket(client);
    }).detach();
  }
}
