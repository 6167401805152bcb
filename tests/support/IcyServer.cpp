/*
 * Plays scripted byte streams to HTTP clients over loopback sockets, and provides two helpers for
 * connection failures: a port where nothing listens and a listener that never answers. IcyScript
 * only records steps. IcyServer's constructor opens the listener and starts one thread, which
 * accepts one connection at a time. For each connection it reads the request head, copies the
 * current script, plays the steps in order and then holds the connection until the client closes
 * it. Every piece of state the test thread reads lives in Shared under one mutex, and one
 * condition variable is notified after each change so that the Wait methods and the gate and pause
 * steps re-check their conditions.
 */
#include "tests/support/IcyServer.h"

#include <ws2tcpip.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {
namespace {

// This also bounds how long the thread takes to notice that the destructor has set stopping while
// it waits in select.
constexpr DWORD kPollMs = 20;  // how often a blocked server step looks whether it should stop
// Reading stops here even without an empty line, and the request is recorded as it stands.
constexpr size_t kMaxRequest = 65536;

// The static initializer runs once, even across threads. A failed start is not retried, and later
// socket calls fail instead.
void EnsureWinsock() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  (void)started;
}

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

// Binding port 0 lets the system pick a free port, and getsockname reads that port back. On any
// failure the socket is closed, INVALID_SOCKET is returned and `port` is left untouched.
SOCKET ListenOnLoopback(int backlog, uint16_t& port) {
  EnsureWinsock();
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return s;
  sockaddr_in address = Loopback(0);
  int length = sizeof address;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(s, backlog) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  port = ntohs(address.sin_port);
  return s;
}

bool Readable(SOCKET s, DWORD ms) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  // Splits milliseconds into seconds and microseconds: 1500 ms gives {1, 500000}, and kPollMs
  // gives {0, 20000}.
  timeval timeout{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
  // Winsock ignores the first argument of select.
  return select(0, &set, nullptr, nullptr, &timeout) > 0;
}

std::string LoopbackUrl(uint16_t port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace

IcyScript& IcyScript::Send(std::string bytes) {
  steps_.push_back({Step::Kind::kSend, std::move(bytes), 0});
  return *this;
}

IcyScript& IcyScript::Headers(const std::vector<std::pair<std::string, std::string>>& fields,
                              const std::string& statusLine) {
  std::string block = statusLine + "\r\n";
  // No space is put after the colon: {"icy-metaint", "16"} gives "icy-metaint:16\r\n".
  for (const auto& [key, value] : fields) block += key + ":" + value + "\r\n";
  return Send(block + "\r\n");
}

std::string IcyScript::MetadataBytes(const std::string& text) {
  // Rounds up to whole 16-byte blocks: "StreamTitle='One';" has 18 bytes, so it needs 2 blocks and
  // yields the length byte 2, the 18 bytes and 14 zero bytes, 33 bytes in all.
  const size_t blocks = (text.size() + 15) / 16;
  std::string bytes(1, static_cast<char>(blocks));
  bytes += text;
  bytes.append(blocks * 16 - text.size(), '\0');
  return bytes;
}

IcyScript& IcyScript::Metadata(const std::string& text) { return Send(MetadataBytes(text)); }

IcyScript& IcyScript::Pause(DWORD ms) {
  steps_.push_back({Step::Kind::kPause, {}, ms});
  return *this;
}

IcyScript& IcyScript::Gate() {
  steps_.push_back({Step::Kind::kGate, {}, 0});
  return *this;
}

IcyScript& IcyScript::Close() {
  steps_.push_back({Step::Kind::kClose, {}, 0});
  return *this;
}

IcyScript& IcyScript::Reset() {
  steps_.push_back({Step::Kind::kReset, {}, 0});
  return *this;
}

// The requests and clientClosed vectors grow together, one entry per accepted connection at the
// same index.
struct IcyServer::Shared {
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  bool stopping = false;
  IcyScript script;
  // Releases not yet passed by a gate. They belong to the connection playing its script, or,
  // while none is, to the next one: a test that releases once the program has connected must
  // not lose the release because this thread had not read the request yet.
  size_t gatesOpen = 0;
  // Set when a script is played to its end or reset, and cleared again by Play.
  bool scriptEnded = false;
  std::vector<std::string> requests;
  std::vector<bool> clientClosed;
  std::thread thread;
};

IcyServer::IcyServer() : shared_(new Shared) {
  listener_ = ListenOnLoopback(SOMAXCONN, port_);
  // The thread starts last, so Run sees listener_ and port_ already set.
  shared_->thread = std::thread([this] { Run(); });
}

IcyServer::~IcyServer() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  // The notify wakes any gate or pause wait so that it sees stopping.
  shared_->changed.notify_all();
  // The join comes before closing the listener and deleting shared_, because Run uses both.
  shared_->thread.join();
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  delete shared_;
}

std::string IcyServer::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

// A connection that is already playing keeps its own copy, so the new script applies from the next
// request onward.
void IcyServer::Play(IcyScript script) {
  std::lock_guard lock(shared_->mutex);
  shared_->script = std::move(script);
  shared_->scriptEnded = false;
}

void IcyServer::Release() {
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->gatesOpen;
  }
  shared_->changed.notify_all();
}

std::vector<std::string> IcyServer::Requests() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->requests;
}

std::string IcyServer::WaitForRequest(size_t index, DWORD ms) const {
  std::unique_lock lock(shared_->mutex);
  shared_->changed.wait_for(lock, std::chrono::milliseconds(ms),
                            [&] { return shared_->requests.size() > index; });
  // The size is checked again because the result of wait_for is ignored; on timeout the result is
  // an empty string.
  return shared_->requests.size() > index ? shared_->requests[index] : std::string();
}

bool IcyServer::WaitForScriptEnd(DWORD ms) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->changed.wait_for(lock, std::chrono::milliseconds(ms),
                                   [&] { return shared_->scriptEnded; });
}

bool IcyServer::WaitForClientClose(size_t index, DWORD ms) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->changed.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    return shared_->clientClosed.size() > index && shared_->clientClosed[index];
  });
}

// While Serve plays a connection, further connections wait in the listen queue.
void IcyServer::Run() {
  for (;;) {
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->stopping) return;
    }
    if (listener_ == INVALID_SOCKET || !Readable(listener_, kPollMs)) continue;
    const SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    Serve(client);
    closesocket(client);
  }
}

void IcyServer::Serve(SOCKET client) {
  auto stopping = [this] {
    std::lock_guard lock(shared_->mutex);
    return shared_->stopping;
  };

  // The request: everything up to the first empty line.
  std::string request;
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest) {
    if (stopping()) return;
    if (!Readable(client, kPollMs)) continue;
    char buffer[4096];
    const int got = recv(client, buffer, sizeof buffer, 0);
    // When the client closes or fails, the request read so far, which may be empty, is still
    // recorded and the script still plays.
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  size_t index;
  IcyScript script;
  {
    std::lock_guard lock(shared_->mutex);
    index = shared_->requests.size();
    shared_->requests.push_back(request);
    shared_->clientClosed.push_back(false);
    // The script is copied under the lock, so a Play call during playback cannot change the steps
    // being played.
    script = shared_->script;
  }
  shared_->changed.notify_all();

  auto markClosed = [&] {
    {
      std::lock_guard lock(shared_->mutex);
      shared_->clientClosed[index] = true;
    }
    shared_->changed.notify_all();
  };
  auto endScript = [&] {
    {
      std::lock_guard lock(shared_->mutex);
      shared_->scriptEnded = true;
      shared_->gatesOpen = 0;  // releases this script did not need are for no one
    }
    shared_->changed.notify_all();
  };

  for (const IcyScript::Step& step : script.steps()) {
    switch (step.kind) {
      case IcyScript::Step::Kind::kSend: {
        size_t done = 0;
        while (done < step.bytes.size()) {
          const int sent =
              send(client, step.bytes.data() + done, static_cast<int>(step.bytes.size() - done), 0);
          // The client has gone. Its unused releases are dropped and the connection counts as
          // closed, but scriptEnded stays false.
          if (sent <= 0) {
            {
              std::lock_guard lock(shared_->mutex);
              shared_->gatesOpen = 0;
            }
            markClosed();
            return;
          }
          done += static_cast<size_t>(sent);
        }
        break;
      }
      case IcyScript::Step::Kind::kPause: {
        std::unique_lock lock(shared_->mutex);
        // Waits the full time unless the server stops first.
        shared_->changed.wait_for(lock, std::chrono::milliseconds(step.ms),
                                  [&] { return shared_->stopping; });
        if (shared_->stopping) return;
        break;
      }
      case IcyScript::Step::Kind::kGate: {
        std::unique_lock lock(shared_->mutex);
        // There is no timeout here: only Release or the destructor wakes this wait. Each gate uses
        // up one release, so two Release calls made before the connection arrives let two gates
        // pass at once.
        shared_->changed.wait(lock, [&] { return shared_->stopping || shared_->gatesOpen > 0; });
        if (shared_->stopping) return;
        --shared_->gatesOpen;
        break;
      }
      case IcyScript::Step::Kind::kClose:
        // Only the sending side is shut, so the reading loop below still sees when the client
        // closes.
        shutdown(client, SD_SEND);
        break;
      case IcyScript::Step::Kind::kReset: {
        // Closing with a lingering time of zero sends a reset instead of an orderly end.
        const linger abort = {1, 0};
        setsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort),
                   sizeof abort);
        // The script counts as ended, but the connection is not marked closed by the client.
        endScript();
        return;  // the caller closes the socket
      }
    }
  }
  endScript();

  // Keep the connection until the client lets go of it, as a streaming server would.
  for (;;) {
    if (stopping()) return;
    if (!Readable(client, kPollMs)) continue;
    char buffer[4096];
    // Received bytes are thrown away. A return of zero or less means the client closed or the
    // connection failed.
    if (recv(client, buffer, sizeof buffer, 0) <= 0) break;
  }
  markClosed();
}

// Returns the port the system picked for a listener that is closed at once; 0 when no listener
// could be made.
uint16_t UnusedLoopbackPort() {
  uint16_t port = 0;
  const SOCKET s = ListenOnLoopback(1, port);
  if (s != INVALID_SOCKET) closesocket(s);
  return port;
}

SilentListener::SilentListener() {
  // A backlog of 0 keeps the queue as short as the system allows.
  listener_ = ListenOnLoopback(0, port_);
  if (listener_ == INVALID_SOCKET) return;
  // Fill the queue of connections waiting to be accepted; once it is full, the system drops
  // further connection requests instead of answering them.
  const sockaddr_in address = Loopback(port_);
  // Makes up to 16 non-blocking connections, waiting 300 ms for each to complete. The first one
  // that does not complete in that time shows that the queue is full, and the loop stops there.
  // All of them are kept so that the queue stays full.
  for (int i = 0; i < 16; ++i) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    fillers_.push_back(s);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval timeout{0, 300 * 1000};
    if (select(0, nullptr, &set, nullptr, &timeout) <= 0) break;  // this one hangs: full
  }
}

SilentListener::~SilentListener() {
  // The fillers are closed before the listener.
  for (SOCKET s : fillers_) closesocket(s);
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
}

std::string SilentListener::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

}  // namespace testsupport
