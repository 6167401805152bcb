// The terms box, answered in the real box, and the closing of the main window: the settings
// saved at every time of day, the question while a file is being recorded, the stop through
// every close command with every received byte in the file, the recordings folder, and a
// refused second instance that asks and saves nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "main/windows/Lists.h"
#include "main/windows/frmMain.h"
#include "main/windows/frmMainDesign.h"
#include "platform/CaughtExceptions.h"
#include "platform/MediaPlayer.h"
#include "platform/MessagePump.h"
#include "platform/Settings.h"
#include "tests/support/BoxProbe.h"
#include "tests/support/CaughtExceptions.h"
#include "tests/support/FileText.h"
#include "tests/support/IcyServer.h"
#include "tests/windows/MainWindowFixture.h"

namespace {

using platform::WindowState;
using testsupport::BoxProbe;
using testsupport::IcyScript;
using testsupport::IcyServer;

constexpr DWORD kWaitMs = 30000;

void Store(const char* key, const char* value) {
  ASSERT_TRUE(platform::SaveSetting(platform::ProgramName(), "Tesvora", key, value));
}

// ---- the terms box ----------------------------------------------------------------------------

class Terms : public sarvinel::testing::MainWindowFixture {};

TEST_F(Terms, OnlyAgreeingAcceptsAndEveryAnswerIsStored) {
  const struct {
    const char* name;
    int answer;
    bool accepted;
  } cases[] = {
      {"Slazem se", IDOK, true},
      {"Ne slazem se", IDCANCEL, false},
      {"Esc", BoxProbe::kPressEscape, false},
  };
  // The box stands beside the pointer; with the pointer in the middle of the screen nothing
  // pushes it back inside.
  const POINT middle{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScopedSettings fresh;
    sarvinel::frmMain each;
    each.commandLine = "-o x";
    ASSERT_TRUE(each.Load());
    // Not accepted yet: the start command waits, and the terms label is within the window.
    EXPECT_FALSE(each.btRun.Enabled());
    EXPECT_TRUE(each.btAbout.Visible());
    EXPECT_TRUE(each.btAbout.FontBold());
    EXPECT_LT(each.btAbout.Left() + each.btAbout.Width(), sarvinel::frmMainDesign::kWidth);
    EXPECT_LT(each.btAbout.Top() + each.btAbout.Height(), sarvinel::frmMainDesign::kHeight);

    SetCursorPos(middle.x, middle.y);
    POINT pointer{};
    GetCursorPos(&pointer);
    {
      BoxProbe probe(c.answer);
      ASSERT_TRUE(each.btAbout.Click);
      each.btAbout.Click();
      ASSERT_TRUE(probe.seen());
      const testsupport::BoxView& box = *probe.seen();
      EXPECT_EQ(box.title, "Pravila");
      EXPECT_EQ(box.text,
                "Kelvato ne odgovara za bilo kakve nacine zlo-upotrebe ovog programa.\r\n\r\n"
                "Presnimavanje radio stanica moze da naljuti mnoge webmastere/administratore.\r\n"
                "Ovaj program je napravljen radi zabave a ne rata izmedju vas, nas i vlasnika "
                "radio stranica..");
      EXPECT_EQ(box.buttons.at(IDOK), "&Slazem se");
      EXPECT_EQ(box.buttons.at(IDCANCEL), "&Ne slazem se");
      // The terms picture, 14 pixels square, in place of the warning icon.
      EXPECT_TRUE(box.iconVisible);
      EXPECT_EQ(box.iconSize.cx, 14);
      EXPECT_EQ(box.iconSize.cy, 14);
      EXPECT_NEAR((box.rect.left + box.rect.right) / 2.0, pointer.x + 40, 1);
      EXPECT_NEAR((box.rect.top + box.rect.bottom) / 2.0, pointer.y - 56, 1);
      EXPECT_FALSE(probe.rescued());
    }
    EXPECT_EQ(each.session.rulesAccepted, c.accepted);
    EXPECT_EQ(Stored("Pravila"), c.accepted ? "Da" : "Ne");
    EXPECT_EQ(each.btRun.Enabled(), c.accepted);
    EXPECT_EQ(each.btAbout.FontBold(), !c.accepted);
    // Accepted, the label goes back to its hidden place outside the window.
    EXPECT_EQ(each.btAbout.Visible(), !c.accepted);
    const platform::Place& designed = sarvinel::frmMainDesign::btAbout.place;
    EXPECT_EQ(each.btAbout.Left() == designed.left && each.btAbout.Top() == designed.top,
              c.accepted);
    each.Destroy();
  }
}

TEST_F(Terms, OnceAcceptedTheLabelOpensNothing) {
  Store("Pravila", "Da");
  LoadWithoutLists();
  EXPECT_TRUE(window.btRun.Enabled());
  EXPECT_FALSE(window.btAbout.Visible());
  BoxProbe probe(IDCANCEL);
  window.btAbout_Click();
  EXPECT_FALSE(probe.seen());
  EXPECT_EQ(Stored("Pravila"), "Da");
}

// ---- closing --------------------------------------------------------------------------------

// Runs `action` once, at the first message this thread takes from its queue while `window` has
// its recording file open but no session running yet: a start waiting for its connection.
class WhenConnecting {
 public:
  WhenConnecting(sarvinel::frmMain& window, std::function<void()> action)
      : window_(window), action_(std::move(action)) {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId());
  }
  ~WhenConnecting() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  WhenConnecting(const WhenConnecting&) = delete;
  WhenConnecting& operator=(const WhenConnecting&) = delete;

  bool ran() const { return ran_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    WhenConnecting* self = current_;
    if (code == HC_ACTION && wParam == PM_REMOVE && self && !self->ran_ &&
        self->window_.session.recordingFile != 0 && !self->window_.session.isRecording) {
      self->ran_ = true;
      self->action_();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline WhenConnecting* current_ = nullptr;
  sarvinel::frmMain& window_;
  std::function<void()> action_;
  HHOOK hook_ = nullptr;
  bool ran_ = false;
};

class Closing : public sarvinel::testing::MainWindowFixture {
 protected:
  // Answers the closing question with `answer` and keeps what was asked.
  void AnswerMessageBoxes(int answer) {
    platform::SetMessageBoxAnswerer([this, answer](const platform::MessageBoxRequest& request) {
      questions.push_back(request);
      return answer;
    });
  }

  std::vector<platform::MessageBoxRequest> questions;
};

TEST_F(Closing, SavesTheSettingsAndWithdrawsTheTermsOnEvery32ndSecond) {
  const struct {
    double secondsOfDay;
    bool withdrawn;
  } cases[] = {
      {0.0, true},      // 00:00:00
      {31.4, false},    // rounds to 31
      {31.5, true},     // to 32: a half goes to the even neighbour
      {32.5, true},     // to 32
      {33.5, false},    // to 34
      {86399.6, true},  // 23:59:59.6 rounds to 86,400
  };
  folder.Write("Stanice.txt", "http://127.0.0.1:1/|Prva\r\n*http://127.0.0.1:2/|Druga\r\n");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.secondsOfDay);
    testsupport::ScopedSettings fresh;
    Store("Pravila", "Da");
    int ends = 0;
    sarvinel::frmMain each;
    each.SetEndProgram([&] { ++ends; });
    each.SetSecondsSinceMidnightForTesting([&] { return c.secondsOfDay; });
    each.commandLine = "";
    ASSERT_TRUE(each.Load());
    const bool balloons = i % 2 == 0;
    if (!balloons) each.mnuSuppBalloons_Click();
    EXPECT_TRUE(each.Unload());
    EXPECT_FALSE(each.Loaded());
    EXPECT_EQ(ends, 0);  // the closing window ends the program
    sarvinel::testing::RunClosingWindowToItsEnd(each);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Stored("Pravila"), c.withdrawn ? "Ne" : "Da");
    EXPECT_EQ(Stored("Radi u Tray"), "Ne");
    EXPECT_EQ(Stored("Popup Baloni"), balloons ? "Da" : "Ne");
    EXPECT_EQ(Stored("Zadnja stanica"), "Druga");
  }
}

TEST_F(Closing, ExitFromTheTrayStoresThatTheWindowWasInTheTray) {
  const struct {
    double secondsOfDay;
    const char* inTray;
  } cases[] = {{kKeepsTheTerms, "Da"}, {64.0, "Ne"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondsOfDay);
    testsupport::ScopedSettings fresh;
    sarvinel::frmMain each;
    int ends = 0;
    each.SetEndProgram([&] { ++ends; });
    each.SetSecondsSinceMidnightForTesting([&] { return c.secondsOfDay; });
    each.commandLine = "-o x";
    ASSERT_TRUE(each.Load());
    each.SetWindowState(WindowState::Minimized);
    ASSERT_TRUE(each.session.Systray->IsIconInTray());
    sarvinel::testing::ChooseInTrayMenu(each, each.mnuExit);
    EXPECT_FALSE(each.Loaded());
    sarvinel::testing::RunClosingWindowToItsEnd(each);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Stored("Radi u Tray"), c.inTray);
  }
}

// The user is not told when the store refuses the settings, and the program ends as usual; each
// refused setting is reported rather than dropped.
TEST_F(Closing, SettingsTheStoreRefusesAreReportedAndTheProgramEndsAsUsual) {
  LoadWithoutLists();
  // No key of the registry may have a name of more than 255 characters.
  platform::SetSettingsRootForTesting(settings.Root() + "\\" + std::string(300, 'k'));
  const uint64_t before = platform::FailureCount();
  EXPECT_TRUE(window.Unload());
  sarvinel::testing::RunClosingWindowToItsEnd(window);
  EXPECT_EQ(programEnds, 1);
  // The last station, the balloons and the tray: three settings, none stored.
  EXPECT_EQ(platform::FailureCount(), before + 3);
  EXPECT_NE(platform::LastFailure().find("setting"), std::string::npos) << platform::LastFailure();
  testsupport::AcceptFailures();
}

TEST_F(Closing, AMissingStationListLeavesItsMessageAsTheLastStation) {
  window.commandLine = "";
  ASSERT_TRUE(window.Load());
  EXPECT_TRUE(window.Unload());
  EXPECT_EQ(Stored("Zadnja stanica"), sarvinel::kStationListMissing);
}

TEST_F(Closing, RemovesTheRecordingsFolderOnlyWhenItIsEmpty) {
  const std::string recordings = folder.path() + "\\Snimci";
  const struct {
    const char* name;
    bool made;
    const char* file;  // null: none
    bool remains;
  } cases[] = {
      {"empty", true, nullptr, false},
      {"with a recording", true, "Snimak.mp3", true},
      {"missing", false, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.made) CreateDirectoryA(recordings.c_str(), nullptr);
    if (c.file) testsupport::WriteFileText(recordings + "\\" + c.file, "mp3");
    sarvinel::frmMain each;
    each.SetEndProgram([] {});
    each.commandLine = "-o x";
    ASSERT_TRUE(each.Load());
    EXPECT_TRUE(each.Unload());
    EXPECT_EQ(testsupport::FileExists(recordings), c.remains);
    if (c.file) {
      EXPECT_EQ(testsupport::ReadFileText(recordings + "\\" + c.file), "mp3");
      DeleteFileA((recordings + "\\" + c.file).c_str());
      RemoveDirectoryA(recordings.c_str());
    }
  }
}

// Every close command runs the closing sequence: "No" keeps the window and the session as they
// were; "Yes" stops the session, whose file then holds every audio byte received, also what
// was still buffered.
TEST_F(Closing, EveryCloseCommandAsksWhileRecordingAndYesKeepsEveryByte) {
  constexpr int kInterval = 16000;
  constexpr int kPeriods = 4;      // 64,000 bytes wait in the write buffer
  constexpr int kTrailing = 7000;  // a part of a period waits in the receive buffer
  std::string audio;
  for (int i = 0; i < kPeriods * kInterval + kTrailing; ++i) {
    audio += static_cast<char>((i * 7 + i / 251) % 256);
  }
  using Command = std::function<void(sarvinel::frmMain&)>;
  const struct {
    const char* name;
    Command close;
  } commands[] = {
      {"Label16, the close box", [](sarvinel::frmMain& w) { w.Label16.Click(); }},
      {"Label14, the toolbar's Zatvori", [](sarvinel::frmMain& w) { w.Label14.Click(); }},
      {"Label7, Zatvori Sarvinel", [](sarvinel::frmMain& w) { w.Label7.Click(); }},
      {"Exit in the tray menu",
       [](sarvinel::frmMain& w) { sarvinel::testing::ChooseInTrayMenu(w, w.mnuExit); }},
      {"the player's btRestart",
       [](sarvinel::frmMain& w) {
         w.btRestart.SetEnabled(true);  // as while the file plays
         w.wmPlayer_PlayStateChange(platform::kPlayStateStopped);
       }},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    testsupport::ScopedSettings fresh;
    int ends = 0;
    sarvinel::frmMain each;
    each.SetEndProgram([&] { ++ends; });
    each.commandLine = "-o x";
    ASSERT_TRUE(each.Load());
    const std::string file = folder.File("session.mp3");
    each.optAllInOneFile.SetValue(true);
    each.txtSave.SetText(file);

    IcyScript script;
    // A high bitrate keeps the player from starting on the file.
    script.Headers({{"icy-metaint", std::to_string(kInterval)}, {"icy-br", "320"}});
    for (int i = 0; i < kPeriods; ++i) {
      script.Audio(audio.substr(i * kInterval, kInterval)).Metadata("");
    }
    script.Audio(audio.substr(kPeriods * kInterval));
    IcyServer server;
    server.Play(script);
    each.session.streamUrl = server.Url("/");
    each.btRun_Click();
    ASSERT_TRUE(each.session.isRecording);
    ASSERT_TRUE(platform::WaitPumpingUntil(
        [&] {
          return each.session.sessionBytes == kPeriods * kInterval &&
                 each.session.receiveBuffer.size() == static_cast<size_t>(kTrailing);
        },
        kWaitMs));
    ASSERT_EQ(testsupport::ReadFileText(file), "");  // all of it is still buffered
    if (std::string(command.name).starts_with("Exit")) {
      each.SetWindowState(WindowState::Minimized);
    }

    AnswerMessageBoxes(IDNO);
    command.close(each);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text,
              "Trenutno presnimavate radio...\r\n\r\nJeste li sigurni da zelite ugasiti Sarvinel?");
    EXPECT_EQ(questions[0].title, "Sarvinel");
    EXPECT_EQ(questions[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(each.Loaded());
    EXPECT_TRUE(each.session.isRecording);
    EXPECT_NE(each.session.recordingFile, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Stored("Zadnja stanica"), "(none)");  // nothing saved
    if (each.WindowState() == WindowState::Minimized) {
      EXPECT_FALSE(each.IsVisible());  // still in the tray
      EXPECT_TRUE(each.session.Systray->IsIconInTray());
    }

    questions.clear();
    AnswerMessageBoxes(IDYES);
    command.close(each);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(each.Loaded());
    sarvinel::testing::RunClosingWindowToItsEnd(each);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(each.session.isRecording);
    EXPECT_TRUE(server.WaitForClientClose());
    EXPECT_TRUE(testsupport::ReadFileText(file) == audio);
    EXPECT_EQ(Stored("Popup Baloni"), "Da");
    DeleteFileA(file.c_str());
    questions.clear();
  }
}

// The refusal comes in the real box, with the critical icon; the window then goes through its
// closing, which in such an instance asks nothing, saves nothing and leaves the recordings
// folder alone, and the closing window ends the program.
TEST_F(Closing, ARefusedSecondInstanceSaysSoAndAsksAndSavesNothing) {
  Store("Pravila", "Da");
  folder.Write("Stanice.txt", "*http://127.0.0.1:1/|Prva\r\n");
  const std::string recordings = folder.path() + "\\Snimci";
  ASSERT_TRUE(CreateDirectoryA(recordings.c_str(), nullptr));
  window.SetInstanceCheckForTesting([] { return true; });
  // A closing that saved would withdraw the terms.
  window.SetSecondsSinceMidnightForTesting([] { return 0.0; });
  window.commandLine = "";
  {
    platform::SetMessageBoxAnswerer({});  // the real box
    BoxProbe probe(IDOK);
    (void)window.Load();
    ASSERT_TRUE(probe.seen());
    const testsupport::BoxView& box = *probe.seen();
    EXPECT_EQ(box.title, "Greska");
    EXPECT_EQ(box.text, "Sarvinel je vec upaljen.");
    EXPECT_EQ(box.icon, LoadIcon(nullptr, IDI_HAND));
    EXPECT_TRUE(box.iconVisible);
    EXPECT_EQ(box.buttons.size(), 1u);
    EXPECT_TRUE(box.buttons.contains(IDOK));
    EXPECT_FALSE(probe.rescued());
  }
  AnswerMessageBoxes(IDYES);
  EXPECT_FALSE(window.Loaded());
  // Nothing after the refusal ran: no tray object, no lists.
  EXPECT_EQ(window.session.Systray, nullptr);
  EXPECT_TRUE(window.session.stationUrls.empty());
  sarvinel::testing::RunClosingWindowToItsEnd(window);
  EXPECT_EQ(programEnds, 1);
  for (const char* key : {"Zadnja stanica", "Popup Baloni", "Radi u Tray"}) {
    EXPECT_EQ(Stored(key), "(none)") << key;
  }
  EXPECT_EQ(Stored("Pravila"), "Da");
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(testsupport::FileExists(recordings));
  RemoveDirectoryA(recordings.c_str());
}

// "Yes" while the start still waits for its connection closes the window without pressing the
// start command again, which would start a second time and ask whether to replace the file the
// first start has just opened.
TEST_F(Closing, YesWhileTheConnectionIsBeingMadeClosesWithoutAnotherStart) {
  IcyServer server;
  server.Play(IcyScript().Headers({{"icy-metaint", "16"}, {"icy-br", "320"}}));
  window.commandLine = "";  // a usual start, whose file questions are asked
  ASSERT_TRUE(window.Load());
  const std::string file = folder.File("session.mp3");
  window.optAllInOneFile.SetValue(true);
  window.txtSave.SetText(file);
  window.session.streamUrl = server.Url("/");
  AnswerMessageBoxes(IDYES);
  {
    // The close comes with the first message taken while the file is open and the session not
    // yet running: the connection's own notice, inside the wait for it.
    WhenConnecting close(window, [&] { window.Label16.Click(); });
    window.btRun_Click();
    EXPECT_TRUE(close.ran());
  }
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text,
            "Trenutno presnimavate radio...\r\n\r\nJeste li sigurni da zelite ugasiti Sarvinel?");
  EXPECT_FALSE(window.Loaded());
  sarvinel::testing::RunClosingWindowToItsEnd(window);
  EXPECT_EQ(programEnds, 1);
}

TEST_F(Closing, ASessionWhoseTitleDidNotPassTheFilterClosesWithoutAQuestion) {
  IcyServer server;
  server.Play(IcyScript()
                  .Headers({{"icy-metaint", "16"}, {"icy-br", "320"}})
                  .Audio(std::string(16, 'a'))
                  .Metadata("StreamTitle='Nepozeljna';")
                  .Audio(std::string(16, 'b'))
                  .Metadata(""));
  LoadWithoutLists();
  window.session.titlePatterns = {"*zeljena*"};
  window.ckUseTitleList.SetValue(true);
  window.session.streamUrl = server.Url("/");
  window.btRun_Click();
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] {
        return window.lbSong.Caption() == "Nepozeljna" && window.session.receiveBuffer.empty();
      },
      kWaitMs));
  ASSERT_TRUE(window.session.isRecording);
  ASSERT_EQ(window.session.recordingFile, 0);
  // Any message box fails the test.
  window.Label16.Click();
  EXPECT_FALSE(window.Loaded());
  sarvinel::testing::RunClosingWindowToItsEnd(window);
  EXPECT_EQ(programEnds, 1);
  // The session ended with its window, after the settings were saved.
  EXPECT_FALSE(window.session.isRecording);
  EXPECT_TRUE(server.WaitForClientClose());
  EXPECT_EQ(Stored("Radi u Tray"), "Ne");
  EXPECT_FALSE(testsupport::FileExists(folder.path() + "\\Snimci"));
}

}  // namespace
