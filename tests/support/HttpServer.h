#pragma once
// A loopback HTTP server inside the test process: serves scripted files and status codes on
// 127.0.0.1 at a port of its own, from a thread of its own. A test may change what a path
// answers between requests.
#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpResponse {
  HttpResponse() = default;
  HttpResponse(int status, std::string body, bool announceLength = true,
               std::vector<std::string> headers = {})
      : status(status),
        body(std::move(body)),
        announceLength(announceLength),
        headers(std::move(headers)) {}

  int status = 200;
  std::string body;
  bool announceLength = true;        // false: the end of the connection ends the body
  std::vector<std::string> headers;  // further header lines, without CR LF
  // The server stops before these offsets of the body and goes on at each Continue().
  std::vector<size_t> pausesAt;
  // The server takes the request and never answers while it runs.
  bool silent = false;
  // When set, the body is this many bytes, made as they are sent (the bytes of `body` over and
  // over, or "x" without one): a file far larger than any test waits for.
  uint64_t generatedLength = 0;
  // At most this many bytes of the body a second; 0: as fast as the client takes them.
  uint32_t bytesPerSecond = 0;
};

class HttpServer {
 public:
  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  uint16_t Port() const { return port_; }
  std::string HostAndPort() const;                 // "127.0.0.1:port"
  std::string Url(const std::string& path) const;  // "http://127.0.0.1:port" + path

  // What `path` (beginning with "/") answers from now on; paths never set answer 404.
  void Serve(const std::string& path, HttpResponse response);
  void Serve(const std::string& path, const std::string& body) {
    Serve(path, HttpResponse(200, body));
  }
  void Remove(const std::string& path);

  // Lets an answer that waits at a pause go on (to its next pause or its end). An answer that
  // waits holds the server: it answers nothing else meanwhile.
  void Continue();
  // How many answers have stopped at a pause so far.
  int PausesReached() const;

  // The bytes of bodies sent so far, in all answers.
  uint64_t BodyBytesSent() const { return bodyBytesSent_; }

  // The heads of the requests received so far, oldest first.
  std::vector<std::string> Requests() const;
  int RequestCount(const std::string& path) const;

 private:
  void Run();
  void Answer(SOCKET client);

  // Sends the bytes [from, to) of the body at the answer's rate; false when the client has gone
  // or the server is stopping.
  bool SendBody(SOCKET client, const HttpResponse& response, uint64_t from, uint64_t to);
  // Waits for Continue(); false when the server is stopping.
  bool WaitToContinue();

  SOCKET listener_ = INVALID_SOCKET;
  HANDLE stopping_ = nullptr;   // set when the server goes
  HANDLE continues_ = nullptr;  // a semaphore of the Continue() calls
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, HttpResponse> files_;
  std::vector<std::string> requests_;
  int pausesReached_ = 0;
  std::atomic<uint64_t> bodyBytesSent_{0};
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
uint16_t ClosedLoopbackPort();

}  // namespace testsupport
