/*
 * These tests run StreamSocket against a local scripted server. Each Gate in a script halts the
 * server until Release, and the script can end with Close or Reset. The socket works through the
 * message pump: Connect returns at once, and state changes and the DataArrival and Close callbacks
 * happen only while WaitPumpingUntil or PumpPendingMessages handle messages. Received bytes stay
 * pending until GetData takes them. A gather wait holds back reads from a slow station until
 * ReadGathered or the wait's end, and SetClockForTesting puts that wait's clock in the test's
 * hands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/MessagePump.h"
#include "platform/StreamSocket.h"
#include "tests/support/IcyServer.h"

using platform::SocketState;
using platform::StreamSocket;
using testsupport::IcyScript;
using testsupport::IcyServer;

namespace {

// The state only changes while messages are handled, so the wait pumps for up to five seconds.
bool WaitForState(const StreamSocket& socket, SocketState state, DWORD ms = 5000) {
  return platform::WaitPumpingUntil([&] { return socket.State() == state; }, ms);
}

}  // namespace

TEST(StreamSocket, ConnectsSendsAndDeliversDataInArrivalOrder) {
  IcyServer server;
  // The gates make each piece arrive on its own, so the order of arrival can be checked.
  server.Play(IcyScript().Send("first ").Gate().Send("second ").Gate().Send("third").Close());
  StreamSocket socket;
  std::string received;
  std::vector<int32_t> announced;
  socket.SetDataArrival([&](int32_t bytesTotal) {
    announced.push_back(bytesTotal);
    std::string chunk;
    socket.GetData(chunk);
    // Fetching inside the handler takes exactly the count that was announced.
    EXPECT_EQ(static_cast<int32_t>(chunk.size()), bytesTotal);
    received += chunk;
  });

  socket.Connect("127.0.0.1", std::to_string(server.port()));
  EXPECT_NE(socket.State(), SocketState::kConnected);  // the attempt runs in the background
  ASSERT_TRUE(WaitForState(socket, SocketState::kConnected));
  socket.SendData("GET / HTTP/1.0\r\n");
  socket.SendData("\r\n");
  // Both sends reach the server together, in order, as one request.
  EXPECT_EQ(server.WaitForRequest(), "GET / HTTP/1.0\r\n\r\n");

  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return received == "first "; }, 5000));
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return received == "first second "; }, 5000));
  server.Release();
  // After the server closes, the socket moves to closing.
  ASSERT_TRUE(WaitForState(socket, SocketState::kClosing));
  EXPECT_EQ(received, "first second third");
  // There is at least one announcement per piece; more are allowed.
  EXPECT_GE(announced.size(), 3u);
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST(StreamSocket, DataNotFetchedIsAnnouncedAgainWithWhatCameSince) {
  IcyServer server;
  server.Play(IcyScript().Send("abc").Gate().Send("def"));
  StreamSocket socket;
  std::vector<int32_t> announced;
  socket.SetDataArrival([&](int32_t bytesTotal) { announced.push_back(bytesTotal); });
  socket.Connect("127.0.0.1", std::to_string(server.port()));
  ASSERT_TRUE(WaitForState(socket, SocketState::kConnected));
  socket.SendData("\r\n\r\n");
  // No handler fetches, so pending bytes gather: 3, then 6 after the release.
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.BytesPending() == 3; }, 5000));
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.BytesPending() == 6; }, 5000));
  // The last announcement gives the whole unfetched total, not the 3 new bytes.
  EXPECT_EQ(announced.back(), 6);
  std::string all;
  socket.GetData(all);
  EXPECT_EQ(all, "abcdef");
  EXPECT_EQ(socket.BytesPending(), 0);

  socket.Close();
  // The program's own Close takes effect at once, without pumping.
  EXPECT_EQ(socket.State(), SocketState::kClosed);
  EXPECT_TRUE(server.WaitForClientClose());
}

// With a gather wait of one hour, each later piece stays in the system, with Gathering() true and
// nothing pending, until ReadGathered ends the wait by hand. Each piece is then announced as its
// own 3 bytes.
TEST(StreamSocket, AStationThatTricklesIsReadOnlyWhenTheGatherWaitIsOver) {
  IcyServer server;
  server.Play(IcyScript().Send("abc").Gate().Send("def").Gate().Send("ghi"));
  StreamSocket socket;
  std::vector<int32_t> announced;
  socket.SetDataArrival([&](int32_t bytesTotal) { announced.push_back(bytesTotal); });
  // A wait longer than the test, whose end the test brings itself.
  socket.SetGatherMs(3'600'000);
  socket.Connect("127.0.0.1", std::to_string(server.port()));
  ASSERT_TRUE(WaitForState(socket, SocketState::kConnected));
  socket.SendData("\r\n\r\n");
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.BytesPending() == 3; }, 5000));
  std::string data;
  socket.GetData(data);
  for (const char* next : {"def", "ghi"}) {
    server.Release();
    // The bytes have arrived, and wait in the system.
    ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.Gathering(); }, 5000)) << next;
    EXPECT_EQ(socket.BytesPending(), 0) << next;
    socket.ReadGathered();
    socket.GetData(data);
    EXPECT_EQ(data, next);
  }
  EXPECT_EQ(announced, (std::vector<int32_t>{3, 3, 3}));
  socket.Close();
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST(StreamSocket, AfterASlowReadAPieceWaitsForTheGatherWaitButABurstIsReadAtOnce) {
  // More than a trickle sends in a tenth of a second, less than the system holds unread.
  std::string burst(48 * 1024, '\0');
  // The bytes change from one position to the next, so a lost or misplaced piece breaks the
  // comparison.
  for (size_t i = 0; i < burst.size(); ++i) burst[i] = static_cast<char>(i * 7 % 251);
  IcyServer server;
  server.Play(IcyScript().Send("abc").Gate().Send("def").Gate().Send(burst));
  StreamSocket socket;
  // Time moves only when the test moves it; a gather wait would outlast the test.
  auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  socket.SetClockForTesting([&now] { return now; });
  socket.SetGatherMs(3'600'000);
  std::string received;
  socket.SetDataArrival([&](int32_t) {
    std::string chunk;
    socket.GetData(chunk);
    received += chunk;
  });
  socket.Connect("127.0.0.1", std::to_string(server.port()));
  ASSERT_TRUE(WaitForState(socket, SocketState::kConnected));
  socket.SendData("\r\n\r\n");
  // The first read comes after a silence: the station trickles.
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return received == "abc"; }, 5000));

  // A few bytes in no time after that read are no sign of a fast station.
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.Gathering(); }, 5000));
  // This read finds 3 bytes after one second, and that decides the next case.
  now += std::chrono::seconds(1);
  socket.ReadGathered();
  EXPECT_EQ(received, "abcdef");

  // A burst in no time after a read that found three bytes in a second is.
  server.Release();
  ASSERT_TRUE(server.WaitForScriptEnd());  // the whole burst waits in the system
  // No ReadGathered is called here, so the burst must be read despite the one-hour gather wait.
  ASSERT_TRUE(
      platform::WaitPumpingUntil([&] { return received.size() == 6 + burst.size(); }, 30000))
      << received.size() << " bytes received" << (socket.Gathering() ? ", gathering" : "");
  EXPECT_TRUE(received == "abcdef" + burst);
  socket.Close();
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST(StreamSocket, WhatGatheredComesOnceTheWaitIsOver) {
  IcyServer server;
  server.Play(IcyScript().Send("abc").Gate().Send("def"));
  StreamSocket socket;
  // With a 50 ms wait, the second piece becomes pending on its own, without ReadGathered.
  socket.SetGatherMs(50);
  socket.Connect("127.0.0.1", std::to_string(server.port()));
  ASSERT_TRUE(WaitForState(socket, SocketState::kConnected));
  socket.SendData("\r\n\r\n");
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.BytesPending() == 3; }, 5000));
  std::string data;
  socket.GetData(data);
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.BytesPending() == 3; }, 5000));
  socket.GetData(data);
  EXPECT_EQ(data, "def");
  socket.Close();
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST(StreamSocket, ResolvesAHostName) {
  IcyServer server;
  StreamSocket socket;
  socket.Connect("localhost", std::to_string(server.port()));
  EXPECT_TRUE(WaitForState(socket, SocketState::kConnected));
}

// A refused connection reaches the error state within three seconds.
TEST(StreamSocket, RefusedConnectionEndsInTheErrorStateAtOnce) {
  StreamSocket socket;
  socket.Connect("127.0.0.1", std::to_string(testsupport::UnusedLoopbackPort()));
  EXPECT_TRUE(WaitForState(socket, SocketState::kError, 3000));
}

TEST(StreamSocket, UnusablePortOrHostIsAnError) {
  StreamSocket socket;
  // Bad ports fail inside Connect, since the state is checked with no pumping. The empty host
  // fails only later, through the pump.
  for (const char* port : {"", "0", "65536", "80x"}) {
    socket.Connect("127.0.0.1", port);
    EXPECT_EQ(socket.State(), SocketState::kError) << port;
  }
  socket.Connect("", "80");
  EXPECT_TRUE(WaitForState(socket, SocketState::kError, 3000));
}

TEST(StreamSocket, ServerThatNeverAcceptsLeavesTheAttemptPending) {
  testsupport::SilentListener listener;
  StreamSocket socket;
  socket.Connect("127.0.0.1", std::to_string(listener.port()));
  // Against a listener that never accepts, neither connected nor error is reached within 700 ms.
  EXPECT_FALSE(platform::WaitPumpingUntil(
      [&] {
        return socket.State() == SocketState::kConnected || socket.State() == SocketState::kError;
      },
      700));
  socket.Close();  // a new attempt after an abandoned one starts clean
  IcyServer server;
  // The same object connects again after Close.
  socket.Connect("127.0.0.1", std::to_string(server.port()));
  EXPECT_TRUE(WaitForState(socket, SocketState::kConnected));
}

TEST(StreamSocket, TakesAtMostOnePieceUntilItIsFetchedAndTheRestInOrderAfterwards) {
  std::string sent;
  // 1 MiB of bytes that vary from position to position.
  for (int i = 0; sent.size() < 1024 * 1024; ++i) sent += static_cast<char>(i * 31 % 251);
  IcyServer server;
  server.Play(IcyScript().Send(sent).Close());
  StreamSocket socket;
  int32_t mostAnnounced = 0;
  socket.SetDataArrival(
      [&](int32_t bytesTotal) { mostAnnounced = std::max(mostAnnounced, bytesTotal); });
  socket.Connect("127.0.0.1", std::to_string(server.port()));
  ASSERT_TRUE(WaitForState(socket, SocketState::kConnected));
  socket.SendData("\r\n\r\n");

  // The socket takes one piece and leaves the rest in the system until the piece is fetched.
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return socket.BytesPending() == static_cast<int32_t>(StreamSocket::kReceiveChunk); },
      5000));
  // Further pumping does not take a second chunk.
  platform::PumpPendingMessages();
  EXPECT_EQ(socket.BytesPending(), static_cast<int32_t>(StreamSocket::kReceiveChunk));

  std::string received;
  for (std::string piece; received.size() < sent.size(); received += piece) {
    ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.BytesPending() > 0; }, 5000));
    socket.GetData(piece);
  }
  EXPECT_TRUE(received == sent);
  // No announcement ever exceeds one chunk.
  EXPECT_EQ(mostAnnounced, static_cast<int32_t>(StreamSocket::kReceiveChunk));
  // Once the end has been read, the socket lets go of the connection.
  ASSERT_TRUE(WaitForState(socket, SocketState::kClosing));
  std::string rest;
  socket.GetData(rest);
  // After the end, nothing more is pending.
  EXPECT_EQ(rest, "");
  EXPECT_TRUE(server.WaitForClientClose());
}

// Each case checks that Close fires exactly once. The state seen inside Close is closing after a
// close, and closing or error after a reset. Data that was not fetched can still be taken after
// the end.
TEST(StreamSocket, TheEndOfAConnectionThatStoodIsToldOnce) {
  const struct {
    const char* name;
    bool reset;
    bool fetchAtOnce;  // the data handler fetches; otherwise the data waits for a later fetch
  } cases[] = {
      {"closed", false, true},
      {"reset", true, true},
      {"closed with the data not fetched", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IcyServer server;
    IcyScript script;
    script.Send("data").Gate();
    if (c.reset) {
      script.Reset();
    } else {
      script.Close();
    }
    server.Play(std::move(script));
    StreamSocket socket;
    std::string received;
    int closes = 0;
    SocketState stateAtClose = SocketState::kClosed;
    socket.SetDataArrival([&](int32_t) {
      if (!c.fetchAtOnce) return;
      std::string chunk;
      socket.GetData(chunk);
      received += chunk;
    });
    socket.SetClose([&] {
      ++closes;
      stateAtClose = socket.State();
    });
    socket.Connect("127.0.0.1", std::to_string(server.port()));
    ASSERT_TRUE(WaitForState(socket, SocketState::kConnected));
    socket.SendData("\r\n\r\n");
    ASSERT_TRUE(platform::WaitPumpingUntil(
        [&] { return received == "data" || socket.BytesPending() == 4; }, 5000));
    platform::PumpPendingMessages();
    // Before Release the server has not ended the connection, so there is no close yet.
    EXPECT_EQ(closes, 0);

    server.Release();
    ASSERT_TRUE(platform::WaitPumpingUntil([&] { return closes > 0; }, 5000));
    platform::PumpPendingMessages();
    // Pumping again does not fire Close a second time.
    EXPECT_EQ(closes, 1);
    if (c.reset) {
      EXPECT_TRUE(stateAtClose == SocketState::kClosing || stateAtClose == SocketState::kError);
    } else {
      EXPECT_EQ(stateAtClose, SocketState::kClosing);
    }
    // What the peer sent before its end can still be fetched.
    if (!c.fetchAtOnce) socket.GetData(received);
    EXPECT_EQ(received, "data");
  }

  // An attempt that never stood, or a connection that the program closes itself, has no end
  // to tell.
  StreamSocket socket;
  int closes = 0;
  socket.SetClose([&] { ++closes; });
  // A refused attempt fires no Close. The same socket then connects again, and its own Close
  // afterwards fires none either.
  socket.Connect("127.0.0.1", std::to_string(testsupport::UnusedLoopbackPort()));
  ASSERT_TRUE(WaitForState(socket, SocketState::kError, 3000));
  IcyServer server;
  server.Play(IcyScript().Send("data"));
  socket.Connect("127.0.0.1", std::to_string(server.port()));
  ASSERT_TRUE(WaitForState(socket, SocketState::kConnected));
  socket.SendData("\r\n\r\n");
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return socket.BytesPending() == 4; }, 5000));
  socket.Close();
  ASSERT_TRUE(server.WaitForClientClose());
  platform::PumpPendingMessages();
  EXPECT_EQ(closes, 0);
}
