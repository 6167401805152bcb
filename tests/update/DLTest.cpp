// The downloader against a loopback server: where the data land, what the events say, and
// that nothing comes from a cache.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/CaughtExceptions.h"
#include "platform/Handles.h"
#include "platform/MessagePump.h"
#include "platform/UrlDownload.h"
#include "tests/support/CaughtExceptions.h"
#include "tests/support/FileText.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/update/OwnTemporaryFolder.h"
#include "update/DL.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadFileText;

struct Recorder {
  struct Step {
    int32_t received;
    int32_t total;
    std::string id;
  };
  std::vector<Step> progress;
  std::vector<std::pair<int32_t, std::string>> completed;
  DWORD guiThread = GetCurrentThreadId();
  bool onGuiThread = true;

  void Attach(updater::DL& dl) {
    dl.Progress = [this](int32_t received, int32_t total, const std::string& id) {
      onGuiThread = onGuiThread && GetCurrentThreadId() == guiThread;
      progress.push_back({received, total, id});
    };
    dl.Completed = [this](int32_t bytes, const std::string& id) {
      onGuiThread = onGuiThread && GetCurrentThreadId() == guiThread;
      completed.emplace_back(bytes, id);
    };
  }
  bool WaitForCompletions(size_t count) {
    return platform::WaitPumpingUntil([&] { return completed.size() >= count; }, 20000);
  }
};

class DLTest : public testing::Test {
 protected:
  void SetUp() override { recorder.Attach(dl); }
  // Nothing a fetch leaves behind stays there: once it has completed, its data are at their
  // destination or nowhere.
  bool WaitUntilNoTemporaryFile() {
    return platform::WaitPumpingUntil([&] { return temporary.Files().empty(); }, 20000);
  }

  testsupport::HttpServer server;
  testsupport::TempFolder folder;
  OwnTemporaryFolder temporary;  // before the downloader, which may make files in it
  updater::DL dl;
  Recorder recorder;
};

TEST_F(DLTest, SuccessfulFetchLandsAtItsDestinationAndFreesTheId) {
  server.Serve("/list.txt", "[List]\r\nCount=1\r\n");
  const std::string destination = folder.File("list.txt");

  dl.Download(server.Url("/list.txt"), destination);
  EXPECT_EQ(dl.Destinations().at("Id"), destination);
  ASSERT_TRUE(recorder.WaitForCompletions(1));

  EXPECT_EQ(recorder.completed[0], std::make_pair(int32_t{17}, std::string("Id")));
  EXPECT_EQ(ReadFileText(destination), "[List]\r\nCount=1\r\n");
  EXPECT_TRUE(dl.Destinations().empty());
  EXPECT_TRUE(recorder.onGuiThread);
}

TEST_F(DLTest, FailedFetchesCompleteWithoutAFile) {
  server.Serve("/error.txt", testsupport::HttpResponse{500, "server trouble"});
  // The connection ends before the length the server announced.
  server.Serve("/cut.bin", testsupport::HttpResponse{
                               200, std::string(5000, 'c'), false, {"Content-Length: 20000"}});
  struct Case {
    const char* what;
    std::string url;
    int32_t bytes;  // received before it failed
  } cases[] = {
      {"missing file (404)", server.Url("/missing.txt"), 0},
      {"server error", server.Url("/error.txt"), 0},
      {"cut short", server.Url("/cut.bin"), 5000},
      {"nobody listening",
       "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/list.txt", 0},
      {"empty address", "", 0},
      {"malformed address", "not a url", 0},
      {"no web address", "file:///C:/windows/win.ini", 0},
  };
  size_t expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string destination = folder.File("out.txt");
    dl.Download(c.url, destination);
    ASSERT_TRUE(recorder.WaitForCompletions(++expected));
    EXPECT_EQ(recorder.completed.back(), std::make_pair(c.bytes, std::string("Id")));
    EXPECT_FALSE(FileExists(destination));
    EXPECT_TRUE(dl.Destinations().empty());
    EXPECT_EQ(temporary.Files(), std::vector<std::string>{});
  }
}

TEST_F(DLTest, ExistingDestinationIsLeftUnchanged) {
  server.Serve("/file.bin", "new content");
  const std::string destination = folder.File("file.bin");
  testsupport::WriteFileText(destination, "old");

  dl.Download(server.Url("/file.bin"), destination);
  ASSERT_TRUE(recorder.WaitForCompletions(1));

  EXPECT_EQ(recorder.completed[0].first, 11);
  EXPECT_EQ(ReadFileText(destination), "old");
  EXPECT_TRUE(dl.Destinations().empty());
  EXPECT_EQ(temporary.Files(), std::vector<std::string>{});  // the new data went nowhere
}

TEST_F(DLTest, ProgressArrivesInOrderBeforeTheCompletion) {
  const std::string body(300 * 1024 + 7, 'x');
  testsupport::HttpResponse halting(200, body);
  halting.pausesAt = {0};  // the answer's head, then nothing until the test goes on
  server.Serve("/big.bin", halting);
  const int32_t size = static_cast<int32_t>(body.size());

  dl.Download(server.Url("/big.bin"), folder.File("big.bin"), "big");
  // A notice before any data is passed on as it came.
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return !recorder.progress.empty(); }, 20000));
  EXPECT_EQ(recorder.progress.front().received, 0);
  server.Continue();
  ASSERT_TRUE(recorder.WaitForCompletions(1));

  ASSERT_GE(recorder.progress.size(), 2u);
  for (size_t i = 1; i < recorder.progress.size(); ++i)
    EXPECT_GT(recorder.progress[i].received, recorder.progress[i - 1].received);
  for (const auto& step : recorder.progress) {
    EXPECT_EQ(step.total, size);
    EXPECT_EQ(step.id, "big");
  }
  EXPECT_EQ(recorder.progress.back().received, size);
  EXPECT_EQ(recorder.completed[0], std::make_pair(size, std::string("big")));
  EXPECT_EQ(ReadFileText(folder.File("big.bin")), body);
  EXPECT_TRUE(recorder.onGuiThread);
}

// However fast the data come, the owner hears of the progress at most every 50 ms, with the
// newest figures: its window keeps time to paint and answer in between.
TEST_F(DLTest, ProgressComesAtMostEveryFiftyMilliseconds) {
  testsupport::HttpResponse fast(200, "");
  fast.generatedLength = 64 << 20;
  server.Serve("/fast.bin", fast);
  std::vector<ULONGLONG> heard;
  dl.Progress = [&](int32_t received, int32_t total, const std::string& id) {
    heard.push_back(GetTickCount64());
    recorder.progress.push_back({received, total, id});
  };
  dl.Download(server.Url("/fast.bin"), folder.File("fast.bin"));
  ASSERT_TRUE(recorder.WaitForCompletions(1));

  ASSERT_GE(heard.size(), 2u);
  for (size_t i = 1; i < heard.size(); ++i)
    EXPECT_GE(heard[i] - heard[i - 1], 45u) << "notice " << i;  // a tick's slack
  EXPECT_EQ(recorder.progress.back().received, 64 << 20);
  EXPECT_EQ(recorder.completed[0].first, 64 << 20);
}

// Runs on each worker after each piece of data it has written, while the object lives.
class PieceHook {
 public:
  explicit PieceHook(std::function<void()> hook) {
    platform::SetDownloadPieceHookForTesting(std::move(hook));
  }
  ~PieceHook() { platform::SetDownloadPieceHookForTesting(nullptr); }
  PieceHook(const PieceHook&) = delete;
  PieceHook& operator=(const PieceHook&) = delete;
};

// An exception on a worker (out of memory, say) ends its fetch as a failed one: it is reported,
// no file is left, and Completed comes all the same.
TEST_F(DLTest, AWorkerThatThrowsEndsItsFetchAsFailed) {
  server.Serve("/file.bin", std::string(100 * 1024, 'f'));
  const std::string destination = folder.File("file.bin");
  const uint64_t caughtBefore = platform::CaughtExceptionCount();
  const PieceHook outOfMemory([] { throw std::bad_alloc(); });

  dl.Download(server.Url("/file.bin"), destination);
  ASSERT_TRUE(recorder.WaitForCompletions(1));
  EXPECT_EQ(platform::CaughtExceptionCount(), caughtBefore + 1);
  testsupport::AcceptCaughtExceptions();
  EXPECT_EQ(recorder.completed[0].second, "Id");
  EXPECT_FALSE(FileExists(destination));
  EXPECT_TRUE(dl.Destinations().empty());
  EXPECT_TRUE(WaitUntilNoTemporaryFile());
}

// A program that ends while its data come at full speed is not held up by the rest of the file,
// which the network layer would otherwise read in before it lets go of the connection.
TEST_F(DLTest, AbandoningAFetchAtFullSpeedWaitsForNoMoreData) {
  constexpr uint64_t kSize = 1ull << 30;
  testsupport::HttpResponse fast(200, "");
  fast.generatedLength = kSize;
  server.Serve("/fast.bin", fast);
  // The worker holds still after its first piece, outside the network layer, while the server
  // fills the connection.
  const platform::OwnedHandle reached(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const platform::OwnedHandle released(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const PieceHook holdStill([&] {
    SetEvent(reached.get());
    WaitForSingleObject(released.get(), 60000);
  });
  dl.Download(server.Url("/fast.bin"), folder.File("fast.bin"));
  ASSERT_EQ(WaitForSingleObject(reached.get(), 20000), WAIT_OBJECT_0);

  dl.AbandonDownloads();
  EXPECT_LT(server.BodyBytesSent(), kSize) << "the whole file came in before the end";
  SetEvent(released.get());
  EXPECT_TRUE(WaitUntilNoTemporaryFile());
  EXPECT_TRUE(recorder.completed.empty());
}

TEST_F(DLTest, UnannouncedLengthGivesATotalOfZero) {
  server.Serve("/stream.txt", testsupport::HttpResponse{200, "no length here", false});
  dl.Download(server.Url("/stream.txt"), folder.File("stream.txt"));
  ASSERT_TRUE(recorder.WaitForCompletions(1));
  ASSERT_FALSE(recorder.progress.empty());
  for (const auto& step : recorder.progress) EXPECT_EQ(step.total, 0);
  EXPECT_EQ(ReadFileText(folder.File("stream.txt")), "no length here");
}

TEST_F(DLTest, SecondFetchGetsTheServersNewContent) {
  // Headers that invite a cache to answer the second request itself.
  server.Serve("/list.txt",
               testsupport::HttpResponse{200,
                                         "first",
                                         true,
                                         {"Cache-Control: public, max-age=86400",
                                          "Expires: Thu, 31 Dec 2099 23:59:59 GMT",
                                          "Last-Modified: Mon, 01 Jan 2024 00:00:00 GMT"}});
  dl.Download(server.Url("/list.txt"), folder.File("one.txt"));
  ASSERT_TRUE(recorder.WaitForCompletions(1));
  server.Serve("/list.txt", "second");
  dl.Download(server.Url("/list.txt"), folder.File("two.txt"));
  ASSERT_TRUE(recorder.WaitForCompletions(2));

  EXPECT_EQ(ReadFileText(folder.File("one.txt")), "first");
  EXPECT_EQ(ReadFileText(folder.File("two.txt")), "second");
  EXPECT_EQ(server.RequestCount("/list.txt"), 2);
  // Caches between here and the server are told to step aside as well.
  for (const auto& head : server.Requests())
    EXPECT_NE(head.find("no-cache"), std::string::npos) << head;
}

TEST_F(DLTest, IdStillInUseKeepsTheFirstDestination) {
  server.Serve("/a.txt", "aaa");
  dl.Download(server.Url("/a.txt"), folder.File("first.txt"), "same");
  dl.Download(server.Url("/a.txt"), folder.File("second.txt"), "same");
  EXPECT_EQ(dl.Destinations().at("same"), folder.File("first.txt"));
  ASSERT_TRUE(recorder.WaitForCompletions(2));
  EXPECT_EQ(ReadFileText(folder.File("first.txt")), "aaa");
  EXPECT_FALSE(FileExists(folder.File("second.txt")));
}

TEST_F(DLTest, CancelledFetchStillCompletes) {
  server.Serve("/slow.bin", std::string(4 * 1024 * 1024, 'y'));
  dl.Download(server.Url("/slow.bin"), folder.File("slow.bin"));
  dl.CancelDownload();
  ASSERT_TRUE(recorder.WaitForCompletions(1));
  EXPECT_FALSE(FileExists(folder.File("slow.bin")));
  EXPECT_TRUE(dl.Destinations().empty());
  EXPECT_EQ(temporary.Files(), std::vector<std::string>{});
}

// What a program does as it ends: its fetches stop where they are, none completes, and the
// part that had arrived is gone.
TEST_F(DLTest, AbandonedFetchesLeaveNoFileAndNeverComplete) {
  const std::string body(300 * 1024, 'a');
  testsupport::HttpResponse halting(200, body);
  halting.pausesAt = {100 * 1024};
  server.Serve("/big.bin", halting);
  dl.Download(server.Url("/big.bin"), folder.File("big.bin"));
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return !recorder.progress.empty() && recorder.progress.back().received > 0; }, 20000));
  ASSERT_EQ(temporary.Files().size(), 1u);  // what has arrived so far

  dl.AbandonDownloads();
  EXPECT_TRUE(dl.Destinations().empty());
  server.Continue();
  EXPECT_TRUE(WaitUntilNoTemporaryFile());
  // The downloader fetches on afterwards; only that fetch completes.
  server.Serve("/next.txt", "next");
  dl.Download(server.Url("/next.txt"), folder.File("next.txt"));
  ASSERT_TRUE(recorder.WaitForCompletions(1));
  EXPECT_EQ(recorder.completed, (std::vector<std::pair<int32_t, std::string>>{{4, "Id"}}));
  EXPECT_EQ(ReadFileText(folder.File("next.txt")), "next");
  EXPECT_FALSE(FileExists(folder.File("big.bin")));
}

// The deadline is measured by a clock of the test's own, so that nothing waits for real time.
class DLDeadlineTest : public DLTest {
 protected:
  void SetUp() override {
    DLTest::SetUp();
    platform::SetDownloadDeadlineForTesting(kDeadline, [this] { return now; });
  }
  void TearDown() override {
    platform::SetDownloadDeadlineForTesting(platform::kDownloadIdleDeadlineMs);
  }
  bool WaitForBytes(int32_t bytes) {
    return platform::WaitPumpingUntil(
        [&] { return !recorder.progress.empty() && recorder.progress.back().received == bytes; },
        20000);
  }

  // Waits out the deadline since the last byte: the fetch is given up exactly when it passes.
  void ExpectGivenUpAtTheDeadline() {
    now += kDeadline - 1;
    dl.CheckDeadline();
    EXPECT_TRUE(recorder.completed.empty());
    now += 1;
    dl.CheckDeadline();
    ASSERT_EQ(recorder.completed.size(), 1u);
  }

  static constexpr DWORD kDeadline = platform::kDownloadIdleDeadlineMs;
  ULONGLONG now = 1000;
};

TEST_F(DLDeadlineTest, AServerThatNeverAnswersEndsAsFailedAtTheDeadline) {
  testsupport::HttpResponse silent;
  silent.silent = true;
  server.Serve("/list.txt", silent);
  dl.Download(server.Url("/list.txt"), folder.File("list.txt"));
  ASSERT_TRUE(
      platform::WaitPumpingUntil([&] { return server.RequestCount("/list.txt") == 1; }, 20000));

  ExpectGivenUpAtTheDeadline();
  ASSERT_EQ(recorder.completed.size(), 1u);
  EXPECT_EQ(recorder.completed[0], std::make_pair(int32_t{0}, std::string("Id")));
  EXPECT_FALSE(FileExists(folder.File("list.txt")));
  EXPECT_TRUE(dl.Destinations().empty());
  EXPECT_TRUE(WaitUntilNoTemporaryFile());
  dl.CheckDeadline();  // a fetch given up on completes once
  EXPECT_EQ(recorder.completed.size(), 1u);
}

TEST_F(DLDeadlineTest, EveryByteStartsTheDeadlineAnew) {
  const std::string body(4000, 'z');
  testsupport::HttpResponse halting(200, body);
  halting.pausesAt = {1000, 3000};
  server.Serve("/file.bin", halting);
  dl.Download(server.Url("/file.bin"), folder.File("file.bin"));
  ASSERT_TRUE(WaitForBytes(1000));

  now += kDeadline - 1;
  dl.CheckDeadline();
  server.Continue();
  ASSERT_TRUE(WaitForBytes(3000));
  // Longer than the deadline since the fetch began, but not since its last byte.
  ExpectGivenUpAtTheDeadline();
  ASSERT_EQ(recorder.completed.size(), 1u);
  EXPECT_EQ(recorder.completed[0].first, 3000);
  EXPECT_FALSE(FileExists(folder.File("file.bin")));
  server.Continue();  // the fetch given up on goes on to its end, and its file with it
  EXPECT_TRUE(WaitUntilNoTemporaryFile());
}

TEST_F(DLTest, FaceKeepsItsFixedSize) {
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(dl.Create(parent, 0, 0));
  for (SIZE size : {SIZE{10, 10}, SIZE{100, 5}, SIZE{5, 100}, SIZE{80, 80}}) {
    SetWindowPos(dl.hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT r{};
    GetWindowRect(dl.hwnd(), &r);
    EXPECT_EQ(r.right - r.left, 33);  // 495 twips
    EXPECT_EQ(r.bottom - r.top, 33);
  }
  EXPECT_FALSE(IsWindowEnabled(dl.hwnd()));
  EXPECT_FALSE(IsWindowVisible(dl.hwnd()));
  DestroyWindow(parent);
}

}  // namespace
