#pragma once
// A loopback HTTP server inside the test process: serves scripted files and status codes on
// 127.0.0.1 at a port of its own, from a thread of its own. A test may change what a path
// answers between requests.
#include <winsock2.h>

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

  // The heads of the requests received so far, oldest first.
  std::vector<std::string> Requests() const;
  int RequestCount(const std::string& path) const;

 private:
  void Run();
  void Answer(SOCKET client);

  SOCKET listener_ = INVALID_SOCKET;
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, HttpResponse> files_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
uint16_t ClosedLoopbackPort();

}  // namespace testsupport
