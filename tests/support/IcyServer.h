#pragma once
// A streaming radio server on 127.0.0.1 that runs inside the test process. A test writes the
// script of what the server sends, piece by piece, and reads back the requests it received.
//
//   testsupport::IcyServer server;
//   server.Play(testsupport::IcyScript()
//                   .Headers({{"icy-name", "Test FM"}, {"icy-metaint", "16"}})
//                   .Audio(std::string(16, 'a'))
//                   .Metadata("StreamTitle='One';")
//                   .Gate()                       // waits for server.Release()
//                   .Audio(std::string(16, 'b'))
//                   .Close());
//   ... connect to server.Url("/stream") ...
//   EXPECT_EQ(server.WaitForRequest(), "GET /stream HTTP/1.0\r\n...");
#include <windows.h>
#include <winsock2.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class IcyScript {
 public:
  struct Step {
    enum class Kind { kSend, kPause, kGate, kClose, kReset };
    Kind kind;
    std::string bytes;  // kSend
    DWORD ms = 0;       // kPause
  };

  // Any bytes, as they are.
  IcyScript& Send(std::string bytes);
  // A response header block: the status line, one "key:value" line per field (written exactly
  // as given, so a test can put spaces or odd cases in keys and values), and the empty line.
  IcyScript& Headers(const std::vector<std::pair<std::string, std::string>>& fields,
                     const std::string& statusLine = "ICY 200 OK");
  // Audio bytes; the same as Send, named for what the bytes are.
  IcyScript& Audio(std::string bytes) { return Send(std::move(bytes)); }
  // One length byte and the metadata text padded with zero bytes to a multiple of 16 (an empty
  // text gives the length byte 0 alone).
  IcyScript& Metadata(const std::string& text);
  // Waits this long before the next step.
  IcyScript& Pause(DWORD ms);
  // Waits until the test calls IcyServer::Release(), so that the pieces before and after the
  // gate reach the client as separate arrivals when the test wants them separate.
  IcyScript& Gate();
  // Ends the connection from the server's side. Without it the server keeps the connection
  // open after the last step until the client closes it or the server stops.
  IcyScript& Close();
  // Breaks the connection off from the server's side: the client's system is told of a reset,
  // not of an orderly end. Nothing after it is played.
  IcyScript& Reset();

  const std::vector<Step>& steps() const { return steps_; }

  // The bytes of one metadata block with its length byte, as Metadata() sends them.
  static std::string MetadataBytes(const std::string& text);

 private:
  std::vector<Step> steps_;
};

class IcyServer {
 public:
  IcyServer();  // listens on 127.0.0.1 at a port the system picks
  ~IcyServer();
  IcyServer(const IcyServer&) = delete;
  IcyServer& operator=(const IcyServer&) = delete;

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(const std::string& path = "/") const;

  // The script each following connection plays once its request has arrived.
  void Play(IcyScript script);

  // Opens the next gate of the connection playing its script, or of the next connection while
  // none is.
  void Release();

  // The requests received so far, each as the bytes up to and including the empty line.
  std::vector<std::string> Requests() const;
  // Waits (without pumping messages) up to `ms` for the request of connection number `index`
  // (0 the first); empty when none came.
  std::string WaitForRequest(size_t index = 0, DWORD ms = 30000) const;
  // Waits up to `ms` until the script of the current connection has been played to its end.
  bool WaitForScriptEnd(DWORD ms = 30000) const;
  // Waits up to `ms` until the client has closed connection `index`.
  bool WaitForClientClose(size_t index = 0, DWORD ms = 30000) const;

 private:
  struct Shared;
  void Run();
  void Serve(SOCKET client);

  SOCKET listener_ = INVALID_SOCKET;
  uint16_t port_ = 0;
  Shared* shared_;
};

// A loopback port on which nothing listens: connecting to it is refused at once.
uint16_t UnusedLoopbackPort();

// A listener that never accepts and whose queue is full, so that a connection attempt to it
// neither succeeds nor is refused: it hangs until the client gives up.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  uint16_t port() const { return port_; }
  std::string Url(const std::string& path = "/") const;

 private:
  SOCKET listener_ = INVALID_SOCKET;
  std::vector<SOCKET> fillers_;
  uint16_t port_ = 0;
};

}  // namespace testsupport
