// The main window's start: the settings it applies, the version label, the default output path,
// the switches on the window and the session that the first activation starts, and the real
// program's run from its start window to its closing window beside a refused second instance.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/windows/frmMain.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "tests/support/FileText.h"
#include "tests/support/IcyServer.h"
#include "tests/support/ScopedSettings.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/ListsTestSupport.h"

namespace {

using sarvinel::frmMain;

void SaveAppSetting(const char* key, const char* value) {
  ASSERT_TRUE(platform::SaveSetting(platform::ProgramName(), "Tesvora", key, value));
}

class Startup : public ::testing::Test {
 protected:
  void TearDown() override {
    if (window.session.isRecording) window.btRun_Click();
    window.Destroy();
  }
  testsupport::ScopedSettings settings;
  sarvinel::testing::ListsTestFolder folder;
  frmMain window;
};

TEST_F(Startup, TermsAndBalloonSettingsAreReadAsExactlyDa) {
  struct Case {
    const char* stored;  // null: not stored
    bool on;
  };
  const Case cases[] = {{nullptr, false}, {"Ne", false}, {"Da", true}, {"da", false}};
  const Case balloonCases[] = {{nullptr, true}, {"Da", true}, {"Ne", false}, {"da", false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    testsupport::ScopedSettings fresh;
    if (cases[i].stored) SaveAppSetting("Pravila", cases[i].stored);
    if (balloonCases[i].stored) SaveAppSetting("Popup Baloni", balloonCases[i].stored);
    frmMain each;
    each.commandLine = "-o x";
    ASSERT_TRUE(each.Load());
    SCOPED_TRACE(std::string("Pravila ") + (cases[i].stored ? cases[i].stored : "absent") +
                 ", Popup Baloni " + (balloonCases[i].stored ? balloonCases[i].stored : "absent"));
    EXPECT_EQ(cases[i].on, each.session.rulesAccepted);
    EXPECT_EQ(cases[i].on, each.btRun.Enabled());
    EXPECT_EQ(!cases[i].on, each.btAbout.FontBold());
    const bool balloons = balloonCases[i].on;
    EXPECT_EQ(balloons, each.session.balloonsEnabled);
    EXPECT_EQ(balloons, each.mnuEnaBallons.Checked());
    EXPECT_EQ(!balloons, each.mnuSuppBalloons.Checked());
    each.Destroy();
  }
}

TEST_F(Startup, LoadWritesVersionPathAndPlaceAndOwnsTheTrayIcon) {
  folder.Write("Stanice.txt", "http://127.0.0.1:1/|One\r\n*http://127.0.0.1:2/|Two\r\n");
  folder.Write("Naslovi.txt", "*Song*\r\n");
  window.commandLine = "   ";  // spaces only: a usual start, with the lists
  ASSERT_TRUE(window.Load());
  EXPECT_EQ(2, window.cboStations.ListCount());
  EXPECT_EQ("Two", window.cboStations.Text());
  EXPECT_EQ(1u, window.session.titlePatterns.size());
  EXPECT_EQ(folder.path() + "\\Snimci\\Snimak.mp3", window.txtSave.Text());
  EXPECT_EQ(window.txtSave.Text(), window.txtSave.ToolTipText());
  EXPECT_FALSE(window.session.startedFromCommandLine);
  EXPECT_EQ(100, window.tmrAnim.Interval());
  EXPECT_TRUE(window.tmrAnim.Enabled());
  ASSERT_NE(nullptr, window.session.Systray);
  EXPECT_EQ(0, window.session.Systray->LastErrorNumber());
  RECT r{};
  GetWindowRect(window.hWnd(), &r);
  EXPECT_NEAR((GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2, r.left, 1);
  EXPECT_NEAR((GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, r.top, 1);
}

TEST(VersionLabel, ComesFromTheProgramsVersionResource) {
  EXPECT_EQ(" Verzija 1.0 Build 21", sarvinel::VersionCaption({1, 0, 21}));
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string program = module;
  program = program.substr(0, program.find_last_of('\\')) + "\\Sarvinel.exe";
  const auto version = platform::FileVersion(program);
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(" Verzija 1.0 Build 21", sarvinel::VersionCaption(*version));
}

TEST_F(Startup, SwitchesSetTheBoxesAndOptionsWithoutReadingTheLists) {
  folder.Write("Stanice.txt", "*http://127.0.0.1:1/|Listed\r\n");
  window.commandLine = "-t 1e1 -o F -m x -t 30";
  ASSERT_TRUE(window.Load());
  EXPECT_TRUE(window.session.startedFromCommandLine);
  EXPECT_EQ("30", window.txtBreak[0].Text());
  EXPECT_EQ("0", window.txtBreak[1].Text());
  EXPECT_TRUE(window.optBreak[0].Value());
  EXPECT_TRUE(window.optAllInOneFile.Value());
  EXPECT_FALSE(window.optSeparateFiles.Value());
  // Chosen without the mouse: the path box stays closed.
  EXPECT_FALSE(window.txtSave.Enabled());
  EXPECT_EQ(0, window.cboStations.ListCount());
  EXPECT_TRUE(window.session.titlePatterns.empty());
  // No station: the first activation starts nothing.
  window.frmMain_Activate();
  EXPECT_FALSE(window.session.isRecording);
}

TEST_F(Startup, FirstActivationStartsTheSessionOfTheSwitchesOnce) {
  testsupport::IcyServer server;
  server.Play(testsupport::IcyScript()
                  .Headers({{"icy-name", "Demo"}, {"icy-metaint", "16"}, {"icy-br", "128"}})
                  .Audio(std::string(16, 'a')));
  folder.Write("Stanice.txt", server.Url("/live") + "|Demo\r\n");
  // A switch's value holds no space, and the test's program folder has one.
  testsupport::TempFolder recordings;
  const std::string file = recordings.File("one.mp3");
  window.commandLine = "-a dEmO -s " + file + " -o f";
  ASSERT_TRUE(window.Load());
  EXPECT_EQ("demo", window.cboStations.Text());
  EXPECT_FALSE(window.cboStations.Enabled());
  EXPECT_EQ(server.Url("/live"), window.session.streamUrl);
  EXPECT_EQ(file, window.txtSave.Text());
  EXPECT_EQ(0, window.cboStations.ListCount());

  window.frmMain_Activate();
  EXPECT_TRUE(window.session.isRecording);
  EXPECT_NE(std::string::npos, server.WaitForRequest().find("GET /live HTTP/1.0"));
  // The wait for an activation is over: its timer, should it tick once more, and later
  // activations leave the running session alone.
  EXPECT_FALSE(window.tmrAutoStart.Enabled());
  ShowWindow(window.hWnd(), SW_SHOWNOACTIVATE);
  window.tmrAutoStart_Timer();
  EXPECT_TRUE(window.session.isRecording);
  window.frmMain_Activate();
  EXPECT_TRUE(window.session.isRecording);
  EXPECT_EQ(1u, server.Requests().size());
  window.btRun_Click();
  EXPECT_FALSE(window.session.isRecording);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.c_str()));
}

TEST_F(Startup, AShownWindowThatIsNeverActivatedStartsTheSessionOfTheSwitchesOnce) {
  testsupport::IcyServer server;
  server.Play(testsupport::IcyScript()
                  .Headers({{"icy-name", "Demo"}, {"icy-metaint", "16"}, {"icy-br", "128"}})
                  .Audio(std::string(16, 'a')));
  window.commandLine = "-a " + server.Url("/live") + " -t 3 -o s";
  ASSERT_TRUE(window.Load());
  EXPECT_TRUE(window.optSeparateFiles.Value());
  EXPECT_TRUE(window.tmrAutoStart.Enabled());
  // Not shown yet: the timer goes on waiting.
  window.tmrAutoStart_Timer();
  EXPECT_FALSE(window.session.isRecording);
  EXPECT_TRUE(window.tmrAutoStart.Enabled());

  ShowWindow(window.hWnd(), SW_SHOWNOACTIVATE);
  ASSERT_NE(window.hWnd(), GetActiveWindow());
  EXPECT_FALSE(window.session.isRecording);
  window.tmrAutoStart_Timer();
  EXPECT_TRUE(window.session.isRecording);
  EXPECT_FALSE(window.tmrAutoStart.Enabled());
  EXPECT_NE(std::string::npos, server.WaitForRequest().find("GET /live HTTP/1.0"));
  // An activation that comes late, and another tick, leave the running session alone (a
  // second press of the start/stop command would stop it).
  window.frmMain_Activate();
  EXPECT_TRUE(window.session.isRecording);
  window.tmrAutoStart_Timer();
  EXPECT_TRUE(window.session.isRecording);
  EXPECT_EQ(1u, server.Requests().size());
}

// ---- two real processes -------------------------------------------------------------------

// Every start shows the start window for about 12 seconds before the main window comes.
constexpr DWORD kProgramWaitMs = 60000;
// The class of the program's own top-level windows.
constexpr char kFormClass[] = "PlatformForm";

// Whether `done()` comes true within `ms`. What it asks about happens in another process, which
// sends this thread no message: ask again every few milliseconds.
template <typename Predicate>
bool Eventually(Predicate done, DWORD ms) {
  constexpr DWORD kLookEveryMs = 20;
  for (DWORD waited = 0; waited < ms; waited += kLookEveryMs) {
    if (done()) return true;
    platform::WaitPumping(nullptr, kLookEveryMs);
  }
  return done();
}

// Whether the top-level window `upper` lies in front of `lower`.
bool Above(HWND upper, HWND lower) {
  for (HWND window = GetWindow(lower, GW_HWNDPREV); window;
       window = GetWindow(window, GW_HWNDPREV)) {
    if (window == upper) return true;
  }
  return false;
}

std::string ProgramBeside(const char* name) {
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string path = module;
  return path.substr(0, path.find_last_of('\\') + 1) + name;
}

// A copy of the program in a folder of its own, under a name of its own: its instances meet only
// each other, nothing that looks for the program by name (the update program's tests) touches
// them, and what they write stays in that folder.
class ProgramCopy {
 public:
  ProgramCopy() : path_(folder_.File("SarvinelUnderTest.exe")) {
    copied_ = CopyFileA(ProgramBeside("Sarvinel.exe").c_str(), path_.c_str(), TRUE) != FALSE;
  }
  bool Copied() const { return copied_; }
  const std::string& Path() const { return path_; }

 private:
  testsupport::TempFolder folder_;
  std::string path_;
  bool copied_ = false;
};

// A started program that is ended when the test is done with it.
class ChildProcess {
 public:
  ChildProcess(const ProgramCopy& program, const std::string& arguments) {
    std::string line = "\"" + program.Path() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info_) != FALSE;
    if (started_) CloseHandle(info_.hThread);
  }
  ~ChildProcess() {
    if (!started_) return;
    End();
    CloseHandle(info_.hProcess);
  }
  void End() {
    if (started_ && Running()) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 5000);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return started_; }
  DWORD Id() const { return info_.dwProcessId; }
  bool Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
  bool WaitForEnd(DWORD ms) const {
    return WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
  }

  // A visible top-level window of this process with that class (null: any) and title.
  HWND FindWindowOf(const char* className, const char* title) const {
    struct Search {
      DWORD process;
      const char* className;
      const char* title;
      HWND found;
    } search{info_.dwProcessId, className, title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(hwnd, &owner);
          char text[256] = {}, cls[256] = {};
          GetWindowTextA(hwnd, text, sizeof text);
          GetClassNameA(hwnd, cls, sizeof cls);
          if (owner == s->process && IsWindowVisible(hwnd) && std::string(text) == s->title &&
              (!s->className || std::string(cls) == s->className)) {
            s->found = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  HWND WaitForWindow(const char* className, const char* title, DWORD ms) const {
    HWND found = nullptr;
    Eventually([&] { return !Running() || (found = FindWindowOf(className, title)) != nullptr; },
               ms);
    return found;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION info_{};
};

// The whole life of the program in two real processes: the start window first, a second
// instance refused without a start window of its own while the first goes on, the main window
// after the start window's 12 seconds, and the closing window that ends the program.
TEST(ProgramRun, StartWindowThenMainWindowWhileASecondInstanceIsRefusedWithoutASplash) {
  // Switches keep both instances away from the lists and from starting a session.
  ProgramCopy program;
  ASSERT_TRUE(program.Copied());
  const std::string settingsKey = "Software\\SarvinelUnderTest";
  RegDeleteTreeA(HKEY_CURRENT_USER, settingsKey.c_str());
  auto stored = [](const char* key) {
    return platform::GetSetting("SarvinelUnderTest", "Tesvora", key, "(none)");
  };
  const ULONGLONG started = GetTickCount64();
  ChildProcess first(program, "-o x");
  ASSERT_TRUE(first.Started());
  // The start and closing windows are framed windows without a title.
  HWND startWindow = first.WaitForWindow(kFormClass, "", kProgramWaitMs);
  ASSERT_NE(nullptr, startWindow);
  EXPECT_EQ(nullptr, first.FindWindowOf(nullptr, "Sarvinel"));

  ChildProcess second(program, "-o x");
  ASSERT_TRUE(second.Started());
  HWND box = second.WaitForWindow("#32770", "Greska", kProgramWaitMs);
  ASSERT_NE(nullptr, box);
  // The message box's text is its static control with the id 0xFFFF.
  char text[256] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  EXPECT_STREQ("Sarvinel je vec upaljen.", text);
  EXPECT_EQ(nullptr, second.FindWindowOf(kFormClass, ""));
  // The box comes up in front of everything, as the foreground window, and stays in front while
  // the first instance's main window comes up after its start window.
  EXPECT_TRUE(Eventually([&] { return GetForegroundWindow() == box; }, kProgramWaitMs));
  EXPECT_TRUE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST);

  // 101 steps of 120 ms after the start window was made, it gives way to the main window.
  HWND mainWindow = first.WaitForWindow(nullptr, "Sarvinel", kProgramWaitMs);
  ASSERT_NE(nullptr, mainWindow);
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_TRUE(Above(box, mainWindow));
  EXPECT_TRUE(second.Running());
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(second.WaitForEnd(kProgramWaitMs));
  EXPECT_EQ(stored("Popup Baloni"), "(none)");
  EXPECT_TRUE(first.Running());
  EXPECT_GE(GetTickCount64() - started, 12000u);
  EXPECT_FALSE(IsWindow(startWindow));

  // Closed by the system, the first instance saves its settings, shows its closing window and
  // ends when that window's bar is full.
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_NE(nullptr, first.WaitForWindow(kFormClass, "", kProgramWaitMs));
  EXPECT_TRUE(first.WaitForEnd(kProgramWaitMs));
  EXPECT_EQ(stored("Popup Baloni"), "Da");
  EXPECT_EQ(stored("Zadnja stanica"), "");
  RegDeleteTreeA(HKEY_CURRENT_USER, settingsKey.c_str());
}

}  // namespace

namespace {

// The whole road from the switches: the program connects on its own, records into the one file
// and stops at the megabyte limit without anyone pressing a thing.
// Waits until no program holds `path` open: the recorder and its player let go of the file at
// the end of the stop, after the connection is closed. The holder is another process, which
// sends this thread no message: look again every few milliseconds.
bool WaitUntilReleased(const std::string& path, DWORD ms) {
  constexpr DWORD kLookEveryMs = 20;
  for (DWORD waited = 0;; waited += kLookEveryMs) {
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return true;
    }
    if (waited >= ms) return false;
    platform::WaitPumping(nullptr, kLookEveryMs);
  }
}

TEST(CommandLineRecording, RecordsToTheFileAndStopsAtTheLimit) {
  constexpr int kInterval = 8192;
  testsupport::IcyScript script;
  script.Headers(
      {{"icy-name", "Loopback FM"}, {"icy-br", "128"}, {"icy-metaint", std::to_string(kInterval)}});
  // Somewhat more than one megabyte of audio, with a title now and then, in small pieces with
  // pauses as a station sends them. The connection stays open, so only the limit can end the
  // session.
  constexpr int kIntervals = 200;
  constexpr DWORD kPauseMs = 2;
  // Real MP3 audio (the tone looped), since the player ends the session on bytes it cannot
  // decode.
  const std::string tone = testsupport::ReadFixture("tone.mp3");
  ASSERT_FALSE(tone.empty());
  std::string sent;  // every audio byte, in order
  auto nextAudio = [&](size_t length) {
    const size_t from = sent.size();
    while (sent.size() < from + length) {
      const size_t at = sent.size() % tone.size();
      sent.append(tone, at, std::min(from + length - sent.size(), tone.size() - at));
    }
    return sent.substr(from);
  };
  for (int i = 0; i < kIntervals; ++i) {
    script.Audio(nextAudio(kInterval / 2)).Pause(kPauseMs);
    script.Audio(nextAudio(kInterval / 2)).Pause(kPauseMs);
    script.Metadata(i % 40 == 0 ? "StreamTitle='Song " + std::to_string(i / 40) + "';" : "");
    script.Pause(kPauseMs);
  }
  testsupport::IcyServer server;
  server.Play(script);
  testsupport::TempFolder recordings;
  const std::string file = recordings.File("session.mp3");

  ProgramCopy copy;
  ASSERT_TRUE(copy.Copied());
  ChildProcess program(copy, "-a " + server.Url("/live") + " -o f -s " + file + " -m 1");
  ASSERT_TRUE(program.Started());
  // The session starts with the main window, after the start window.
  EXPECT_NE(std::string::npos, server.WaitForRequest(0, kProgramWaitMs).find("GET /live HTTP/1.0"));
  // The program closes the connection when the limit is reached.
  ASSERT_TRUE(server.WaitForClientClose(0, 60000));
  ASSERT_TRUE(WaitUntilReleased(file, 20000));
  EXPECT_TRUE(program.Running());
  // The stop writes out what it still holds after it has closed the connection, and the player
  // lets go of the file after that: the size is final once nobody holds the file.
  auto released = [&] {
    const HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return false;
    CloseHandle(held);
    return true;
  };
  constexpr DWORD kLookEveryMs = 20;
  for (DWORD waited = 0; !released() && waited < 20000; waited += kLookEveryMs) {
    platform::WaitPumping(nullptr, kLookEveryMs);
  }
  ASSERT_TRUE(released());

  // 1,024 kB reach the limit of 1 MB (|1 x 1,024 + 1| kB, rounded to 100 %) with the 128th
  // period, and the session ends with it: the file holds exactly the audio up to there.
  constexpr size_t kPeriodsToTheLimit = 128;
  const std::string recorded = testsupport::ReadFileText(file);
  EXPECT_EQ(recorded.size(), kPeriodsToTheLimit * kInterval);
  EXPECT_TRUE(recorded == sent.substr(0, kPeriodsToTheLimit * kInterval));
}

}  // namespace
