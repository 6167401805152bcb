/*
 * Runs an HTTP server on a loopback port the system picks, answering one connection at a time for
 * tests that need set responses. The constructor binds and listens, then starts a thread that
 * accepts clients in turn; each request head is logged and answered from the path table filled by
 * Serve and Remove, or with a 404. A response can stay silent, pause at chosen body offsets until
 * the test calls Continue, or trickle at a set byte rate. The stopping event, set first by the
 * destructor, ends every such wait so the thread can be joined; mutex_ guards the table, the
 * request log and the pause count.
 */
#include "tests/support/HttpServer.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      // Any other status still gets a reason phrase, so the status line stays well formed.
      return "Status";
  }
}

SOCKET BoundLoopbackSocket(uint16_t& port) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname then reads which one it chose.
  address.sin_port = 0;
  int size = sizeof address;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    closesocket(s);
    throw std::runtime_error("bind failed");
  }
  port = ntohs(address.sin_port);
  return s;
}

// False when the client has gone.
bool SendAll(SOCKET s, const char* data, size_t size) {
  size_t sent = 0;
  while (sent < size) {
    // Each send is capped at 1 MiB and a short send loops for the rest; a send that times out also
    // ends the loop with false.
    const int n = send(s, data + sent, static_cast<int>(std::min<size_t>(size - sent, 1 << 20)), 0);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}
bool SendAll(SOCKET s, const std::string& data) { return SendAll(s, data.data(), data.size()); }

uint64_t BodyLength(const HttpResponse& response) {
  // A nonzero generatedLength makes the body a pattern repeated to that length, so the stored body
  // is only the pattern.
  return response.generatedLength ? response.generatedLength : response.body.size();
}

}  // namespace

HttpServer::HttpServer()
    : stopping_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      continues_(CreateSemaphoreA(nullptr, 0, 1 << 20, nullptr)) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  listener_ = BoundLoopbackSocket(port_);
  listen(listener_, SOMAXCONN);
  thread_ = std::thread([this] { Run(); });
}

HttpServer::~HttpServer() {
  SetEvent(stopping_);     // ends an answer that waits
  closesocket(listener_);  // ends the accept loop
  if (thread_.joinable()) thread_.join();
  CloseHandle(continues_);
  CloseHandle(stopping_);
  WSACleanup();
}

void HttpServer::Continue() { ReleaseSemaphore(continues_, 1, nullptr); }

int HttpServer::PausesReached() const {
  std::lock_guard lock(mutex_);
  return pausesReached_;
}

// Counts the pause before waiting, so a test polling PausesReached knows the body has stopped;
// true means a Continue arrived, false that the server is stopping.
bool HttpServer::WaitToContinue() {
  {
    std::lock_guard lock(mutex_);
    ++pausesReached_;
  }
  const HANDLE events[] = {stopping_, continues_};
  // When both are signalled the stopping event wins, since it comes first in the array.
  return WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
}

std::string HttpServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::string HttpServer::Url(const std::string& path) const {
  return "http://" + HostAndPort() + path;
}

void HttpServer::Serve(const std::string& path, HttpResponse response) {
  std::lock_guard lock(mutex_);
  files_[path] = std::move(response);
}

void HttpServer::Remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  files_.erase(path);
}

std::vector<std::string> HttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int HttpServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const auto& head : requests_)
    if (head.compare(0, 4 + path.size() + 1, "GET " + path + " ") == 0) ++count;
  return count;
}

void HttpServer::Run() {
  for (;;) {
    SOCKET client = accept(listener_, nullptr, nullptr);
    // accept fails once the destructor closes the listener, which ends the thread.
    if (client == INVALID_SOCKET) return;
    // A client that connects and then says nothing must not hold the server for ever.
    const DWORD timeoutMs = 5000;
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs),
               sizeof timeoutMs);
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeoutMs),
               sizeof timeoutMs);
    Answer(client);
    // Shutting down sending first marks the end of the reply before the socket is closed.
    shutdown(client, SD_SEND);
    closesocket(client);
  }
}

void HttpServer::Answer(SOCKET client) {
  std::string head;
  char buffer[4096];
  // Reads until the blank line that ends the head; any body bytes sent with it are dropped, and a
  // closed or timed-out connection gets no reply.
  while (head.find("\r\n\r\n") == std::string::npos) {
    const int n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<size_t>(n));
  }
  head.erase(head.find("\r\n\r\n"));
  const auto firstSpace = head.find(' ');
  // Example: "GET /a.txt HTTP/1.1" has spaces at 3 and 10, so the path is the 6 characters
  // "/a.txt".
  const auto secondSpace = head.find(' ', firstSpace + 1);
  const std::string path = firstSpace == std::string::npos
                               ? std::string()
                               : head.substr(firstSpace + 1, secondSpace - firstSpace - 1);

  HttpResponse response{404, "<html><body>Not Found</body></html>"};
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(head);
    // The response is copied under the lock, so a later Serve does not change a reply already
    // under way.
    if (const auto found = files_.find(path); found != files_.end()) response = found->second;
  }
  // A silent response holds the connection until the server stops, and meanwhile the accept loop
  // serves no other client.
  if (response.silent) {
    WaitForSingleObject(stopping_, INFINITE);
    return;
  }
  std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " +
                      Reason(response.status) + "\r\nConnection: close\r\n";
  const uint64_t length = BodyLength(response);
  // Without Content-Length the client can find the body's end only when the connection closes.
  if (response.announceLength) reply += "Content-Length: " + std::to_string(length) + "\r\n";
  for (const auto& line : response.headers) reply += line + "\r\n";
  if (!SendAll(client, reply + "\r\n")) return;
  uint64_t sent = 0;
  // Pauses run in list order; one below the bytes already sent or past the body's end is skipped,
  // and one equal to sent waits again without sending.
  for (const size_t pause : response.pausesAt) {
    if (pause < sent || pause > length) continue;
    if (!SendBody(client, response, sent, pause)) return;
    sent = pause;
    if (!WaitToContinue()) return;
  }
  SendBody(client, response, sent, length);
}

bool HttpServer::SendBody(SOCKET client, const HttpResponse& response, uint64_t from, uint64_t to) {
  constexpr size_t kPiece = 64 * 1024;
  const uint32_t rate = response.bytesPerSecond;
  // A twentieth of a second's worth at a time at a set rate, so that the bytes come evenly.
  const size_t piece = rate ? std::max<size_t>(rate / 20, 1) : kPiece;
  // A made body repeats its pattern, so any piece of it begins within the first repetition.
  std::string made;
  size_t period = 0;
  if (response.generatedLength) {
    // An empty pattern would have no period, so a single x is repeated instead.
    const std::string pattern = response.body.empty() ? "x" : response.body;
    period = pattern.size();
    while (made.size() < piece + period) made += pattern;
  }
  const std::string& source = period ? made : response.body;
  const ULONGLONG start = GetTickCount64();
  for (uint64_t at = from; at < to;) {
    const size_t size = static_cast<size_t>(std::min<uint64_t>(piece, to - at));
    const size_t offset = static_cast<size_t>(period ? at % period : at);
    if (!SendAll(client, source.data() + offset, size)) return false;
    bodyBytesSent_ += size;
    at += size;
    if (rate) {
      // Due times count from this call's start, not from the last piece, so slow sends do not add
      // up into a slower rate.
      const ULONGLONG due = start + (at - from) * 1000 / rate;
      const ULONGLONG now = GetTickCount64();
      // Waiting on the stopping event lets a stopping server end a paced body at once.
      if (due > now &&
          WaitForSingleObject(stopping_, static_cast<DWORD>(due - now)) == WAIT_OBJECT_0)
        return false;
    } else if (WaitForSingleObject(stopping_, 0) == WAIT_OBJECT_0) {
      // An unpaced body still checks for stopping between pieces.
      return false;
    }
  }
  return true;
}

uint16_t ClosedLoopbackPort() {
  WSADATA data;
  // Starts and ends its own Winsock use, so it works whether or not a server exists.
  WSAStartup(MAKEWORD(2, 2), &data);
  uint16_t port = 0;
  // Nothing listens on the returned port when it is handed back.
  closesocket(BoundLoopbackSocket(port));  // bound, never listening, then let go
  WSACleanup();
  return port;
}

}  // namespace testsupport
