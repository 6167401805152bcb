#include "platform/StreamSocket.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/CaughtExceptions.h"
#include "platform/WindowMessages.h"

namespace platform {
namespace {

constexpr char kClassName[] = "PlatformStreamSocket";
constexpr long kSocketEvents = FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE;
constexpr UINT_PTR kGatherTimer = 1;

// Winsock is started once for the process and stopped when it ends.
class WinsockLibrary {
 public:
  WinsockLibrary() {
    WSADATA data;
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~WinsockLibrary() {
    if (started_) WSACleanup();
  }

 private:
  bool started_ = false;
};

void EnsureWinsock() { static WinsockLibrary library; }

UINT SocketMessage(uint32_t attempt) { return kSocketMessageFirst + attempt % kSocketMessageCount; }

// A decimal port from 1 to 65535, or 0.
u_short PortNumber(const std::string& text) {
  if (text.empty() || text.size() > 5) return 0;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535 ? static_cast<u_short>(value) : 0;
}

// Whether `bytes` over `elapsed` is a trickle. What came over a long silence counts as over the
// last ten seconds.
bool Trickles(uint64_t bytes, std::chrono::steady_clock::duration elapsed) {
  const auto capped =
      std::min<std::chrono::steady_clock::duration>(elapsed, std::chrono::seconds(10));
  const auto micros =
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(capped).count());
  return bytes * 1'000'000 < StreamSocket::kTrickleBytesPerSecond * micros;
}

bool ResolveIPv4(const std::string& host, bool numericOnly, in_addr& address) {
  if (host.empty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  if (numericOnly) hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

}  // namespace

// What a background name lookup found; shared by the lookup thread and the socket, so that
// either may outlive the other.
struct StreamSocket::Resolution {
  std::string host;
  in_addr address{};
  bool ok = false;
  std::atomic<bool> done{false};
};

StreamSocket::StreamSocket() {
  EnsureWinsock();
  if (!CreateMessageWindow(kClassName)) ReportFailure("making the socket's message window");
}

StreamSocket::~StreamSocket() {
  gatherWait_.Kill();  // before its window goes
  CloseSocket();
  Destroy();
}

void StreamSocket::CloseSocket() {
  if (socket_ != INVALID_SOCKET) {
    if (hwnd()) WSAAsyncSelect(socket_, hwnd(), 0, 0);
    closesocket(socket_);
    socket_ = INVALID_SOCKET;
  }
}

void StreamSocket::Close() {
  ++attempt_;  // late notifications of what is closed now are recognised and dropped
  resolution_.reset();
  gatherWait_.Kill();
  CloseSocket();
  pending_.clear();
  outgoing_.clear();
  receiveHeldBack_ = false;
  peerFinished_ = false;
  lastRead_ = {};
  trickling_ = false;
  endDue_ = false;
  state_ = SocketState::kClosed;
}

void StreamSocket::Fail() {
  gatherWait_.Kill();
  CloseSocket();
  outgoing_.clear();
  state_ = SocketState::kError;
  NoteEnd();
}

void StreamSocket::NoteEnd() {
  if (!endDue_ || !hwnd()) return;
  endDue_ = false;
  PostMessageA(hwnd(), kSocketEndedMessage, attempt_, 0);
}

void StreamSocket::Connect(const std::string& host, const std::string& port) {
  Close();
  const u_short portNumber = PortNumber(port);
  if (!portNumber || !hwnd()) {
    Fail();
    return;
  }
  port_ = portNumber;
  auto resolution = std::make_shared<Resolution>();
  resolution->host = host;
  if (ResolveIPv4(host, true, resolution->address)) {
    resolution->ok = true;
    resolution_ = resolution;
    OnResolved(*resolution);
    return;
  }
  // A name can take long to look up; the window stays responsive meanwhile.
  state_ = SocketState::kResolvingHost;
  resolution_ = resolution;
  const HWND target = hwnd();
  const uint32_t attempt = attempt_;
  try {
    std::thread([resolution, target, attempt] {
      resolution->ok = ResolveIPv4(resolution->host, false, resolution->address);
      resolution->done.store(true, std::memory_order_release);
      PostMessageA(target, kSocketResolvedMessage, attempt, 0);
    }).detach();
  } catch (...) {
    ReportCaughtException("the socket's name lookup");
    Fail();
  }
}

void StreamSocket::OnResolved(const Resolution& resolution) {
  if (!resolution.ok) {
    Fail();
    return;
  }
  state_ = SocketState::kHostResolved;
  socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket_ == INVALID_SOCKET ||
      WSAAsyncSelect(socket_, hwnd(), SocketMessage(attempt_), kSocketEvents) != 0) {
    Fail();
    return;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr = resolution.address;
  address.sin_port = htons(port_);
  state_ = SocketState::kConnecting;
  if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    Fail();
  }
}

void StreamSocket::SendData(const std::string& data) {
  outgoing_ += data;
  if (state_ == SocketState::kConnected) SendQueued();
}

void StreamSocket::SendQueued() {
  while (!outgoing_.empty() && socket_ != INVALID_SOCKET) {
    const int sent = send(socket_, outgoing_.data(), static_cast<int>(outgoing_.size()), 0);
    if (sent == SOCKET_ERROR) {
      if (WSAGetLastError() != WSAEWOULDBLOCK) Fail();
      return;  // FD_WRITE tells when the network takes more
    }
    outgoing_.erase(0, static_cast<size_t>(sent));
  }
}

void StreamSocket::GetData(std::string& data) {
  data.swap(pending_);
  pending_.clear();
  // Once the peer has finished, no further notice tells what is left: take it as it is fetched.
  if (receiveHeldBack_ || peerFinished_) Receive();
}

// One read, at most up to kReceiveChunk pending bytes. Winsock announces data again after a
// read that leaves some behind, so the rest waits in the system until it is asked for.
void StreamSocket::Receive() {
  gatherWait_.Kill();
  if (socket_ == INVALID_SOCKET) return;
  const size_t had = pending_.size();
  receiveHeldBack_ = had >= kReceiveChunk;
  if (receiveHeldBack_) return;
  pending_.resize(kReceiveChunk);
  const int got = recv(socket_, pending_.data() + had, static_cast<int>(kReceiveChunk - had), 0);
  pending_.resize(had + static_cast<size_t>(got > 0 ? got : 0));
  // A read that took a whole chunk, or that came soon after the last one with much, was made
  // while the station sends faster than a trickle.
  const auto now = clock_();
  const uint64_t bytes = got > 0 ? static_cast<uint64_t>(got) : 0;
  trickling_ = pending_.size() < kReceiveChunk && Trickles(bytes, now - lastRead_);
  lastRead_ = now;
  if (got > 0) return;
  if (got == 0) {
    // Everything the peer sent has been taken.
    CloseSocket();
    if (state_ != SocketState::kError) state_ = SocketState::kClosing;
    NoteEnd();
    return;
  }
  const int error = WSAGetLastError();
  if (error != WSAEWOULDBLOCK && error != WSAENOTCONN) Fail();
}

bool StreamSocket::ReadIsDue() {
  if (gatherWait_) return false;
  if (!trickling_) return true;
  const auto sinceLast = clock_() - lastRead_;
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(sinceLast);
  if (waited.count() >= static_cast<long long>(gatherMs_)) return true;
  // The last read misjudges a station that starts to send fast after a silence, and one that
  // the system held back while its data gathered (the system holds less than a second of a
  // fast station): what has come since the last read tells.
  // A piece that a trickle happens to send just after the read proves nothing, so it counts
  // as sent over a tenth of a second at least.
  u_long waiting = 0;
  if (ioctlsocket(socket_, FIONREAD, &waiting) == 0 &&
      !Trickles(waiting, std::max<std::chrono::steady_clock::duration>(
                             sinceLast, std::chrono::milliseconds(100)))) {
    return true;
  }
  // Winsock announces nothing more until the socket is read, so the wait costs no messages.
  const auto rest = static_cast<UINT>(gatherMs_ - static_cast<DWORD>(waited.count()));
  gatherWait_ = OwnedTimer::ForWindow(hwnd(), kGatherTimer, rest);
  return !gatherWait_;
}

void StreamSocket::ReadGathered() {
  Receive();
  RaiseDataArrival();
}

void StreamSocket::RaiseDataArrival() {
  if (pending_.empty() || !dataArrival_) return;
  // A copy, so that a handler that replaces the handler does not destroy itself mid-call.
  const DataArrivalHandler handler = dataArrival_;
  handler(BytesPending());
}

void StreamSocket::OnSocketEvent(WORD event, WORD error) {
  switch (event) {
    case FD_CONNECT:
      if (error) {
        Fail();
      } else {
        state_ = SocketState::kConnected;
        endDue_ = true;
        SendQueued();
      }
      break;
    case FD_WRITE:
      if (!error) SendQueued();
      break;
    case FD_READ:
      if (ReadIsDue()) {
        Receive();
        RaiseDataArrival();
      }
      break;
    case FD_CLOSE:
      // What the peer sent before it finished may still wait in the system; nothing more will
      // gather.
      peerFinished_ = true;
      if (state_ != SocketState::kError) state_ = SocketState::kClosing;
      NoteEnd();
      gatherWait_.Kill();
      Receive();
      RaiseDataArrival();
      break;
  }
}

LRESULT StreamSocket::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSocketResolvedMessage) {
    if (static_cast<uint32_t>(wParam) == attempt_ && resolution_ &&
        resolution_->done.load(std::memory_order_acquire)) {
      const std::shared_ptr<Resolution> resolution = std::move(resolution_);
      OnResolved(*resolution);
    }
    return 0;
  }
  if (message == kSocketEndedMessage) {
    if (static_cast<uint32_t>(wParam) == attempt_ && close_) {
      const CloseHandler handler = close_;  // a copy, as for the data arrival
      handler();
    }
    return 0;
  }
  if (message == WM_TIMER && wParam == kGatherTimer) {
    ReadGathered();
    return 0;
  }
  if (message == SocketMessage(attempt_)) {
    if (socket_ != INVALID_SOCKET && static_cast<SOCKET>(wParam) == socket_)
      OnSocketEvent(WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace platform
