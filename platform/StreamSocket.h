#pragma once
// A TCP client socket in the manner of the platform's old socket control: the connection is
// made in the background, and arriving data is announced on the GUI thread as an event while
// that thread pumps window messages.
#include <windows.h>
#include <winsock2.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Handles.h"
#include "platform/Window.h"

namespace platform {

// The states the socket reports, numbered as the old socket control numbered them.
enum class SocketState : int {
  kClosed = 0,
  kOpen = 1,
  kListening = 2,
  kConnectionPending = 3,
  kResolvingHost = 4,
  kHostResolved = 5,
  kConnecting = 6,
  kConnected = 7,
  kClosing = 8,  // the peer ended the connection; what it sent can still be fetched
  kError = 9,
};

class StreamSocket : private Window {
 public:
  // Raised on the GUI thread with the number of bytes waiting to be fetched.
  using DataArrivalHandler = std::function<void(int32_t bytesTotal)>;

  StreamSocket();
  ~StreamSocket() override;

  void SetDataArrival(DataArrivalHandler handler) { dataArrival_ = std::move(handler); }

  // Raised on the GUI thread, once, after a connection that stood has been ended by the peer or
  // has broken (State() then reads kClosing or kError); what the peer sent before may still
  // wait to be fetched. Never raised for a connection that Close() ends.
  using CloseHandler = std::function<void()>;
  void SetClose(CloseHandler handler) { close_ = std::move(handler); }

  // Ends any connection or attempt and forgets what was not fetched.
  void Close();

  // Starts an attempt and returns at once: the host is resolved (IPv4) and connected in the
  // background; State() tells how it goes. `port` is decimal text.
  void Connect(const std::string& host, const std::string& port);

  SocketState State() const { return state_; }

  // Sends the bytes of `data` in order; what the network cannot take yet goes out as it can.
  void SendData(const std::string& data);

  // The bytes that have arrived and were not fetched yet, in arrival order: at most
  // kReceiveChunk of them. What the station sends beyond that waits in the system's buffer,
  // whose fullness holds the station back, and comes with the following fetches.
  void GetData(std::string& data);

  int32_t BytesPending() const { return static_cast<int32_t>(pending_.size()); }

  // The most the socket takes from the system before its bytes are fetched.
  static constexpr size_t kReceiveChunk = 262144;

  // A station that trickles (it sent less than kTrickleBytesPerSecond by the last read) is read
  // at most once in this many milliseconds: what it sends meanwhile gathers in the system and
  // comes in one read, so a steady stream costs a few reads a second instead of one for every
  // piece the station writes. A faster station is read as soon as it sends: one that seemed to
  // trickle by the last read is read at once when it has sent faster since. 0 reads at once.
  static constexpr DWORD kGatherMs = 1000;
  // Several times what the richest MP3 stream (320 kbit/s) sends in real time.
  static constexpr uint64_t kTrickleBytesPerSecond = 256 * 1024;
  void SetGatherMs(DWORD ms) { gatherMs_ = ms; }

  // Whether data waits in the system for the gather wait to end.
  bool Gathering() const { return static_cast<bool>(gatherWait_); }
  // The gather wait's tick: reads what has gathered and announces it.
  void ReadGathered();

  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void SetClockForTesting(Clock clock) { clock_ = std::move(clock); }

 private:
  struct Resolution;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnResolved(const Resolution& resolution);
  void OnSocketEvent(WORD event, WORD error);
  void Receive();
  // Whether data the system announced may be read now; otherwise the gather wait is set.
  bool ReadIsDue();
  void SendQueued();
  void Fail();
  void CloseSocket();
  void RaiseDataArrival();
  // The connection that stood is over: the close event follows through a posted message, so
  // that it never runs inside a fetch.
  void NoteEnd();

  SOCKET socket_ = INVALID_SOCKET;
  SocketState state_ = SocketState::kClosed;
  u_short port_ = 0;
  std::string pending_;  // received, not fetched
  // Data waits in the system that was not taken because pending_ was full; Winsock announces
  // it only once, so it is taken when pending_ has been fetched.
  bool receiveHeldBack_ = false;
  // The peer has finished sending; what it sent is still taken piece by piece.
  bool peerFinished_ = false;
  DWORD gatherMs_ = kGatherMs;
  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  std::chrono::steady_clock::time_point lastRead_;  // when the system was last read
  bool trickling_ = false;  // the last read found a station that sends slowly
  OwnedTimer gatherWait_;   // runs while data gathers in the system
  std::string outgoing_;    // handed to SendData, not sent yet
  uint32_t attempt_ = 0;    // tells a late resolution of an abandoned attempt from the current one
  std::shared_ptr<Resolution> resolution_;
  bool endDue_ = false;  // the current attempt's connection stood and its end is not posted yet
  DataArrivalHandler dataArrival_;
  CloseHandler close_;
};

}  // namespace platform
