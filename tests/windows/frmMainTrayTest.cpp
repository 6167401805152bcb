// The main window in the shell's real notification area under Wine: minimising hides it behind
// its icon, with the balloon when balloons are on; a double click or "Restore" brings it back;
// the tray menu's own items; a session that goes on recording meanwhile; and the mail to the
// maker through a stand-in for the shell.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "main/services/clsSystray.h"
#include "main/windows/frmMain.h"
#include "platform/MessagePump.h"
#include "platform/Version.h"
#include "tests/support/FileText.h"
#include "tests/support/IcyServer.h"
#include "tests/windows/MainWindowFixture.h"

namespace {

using platform::WindowState;
using sarvinel::clsSystray;
using testsupport::IcyScript;
using testsupport::IcyServer;

constexpr DWORD kWaitMs = 30000;

// What the window asked of the notification area, one record per request.
struct TrayRequest {
  DWORD message;
  NOTIFYICONDATAW record;
};

class Tray : public sarvinel::testing::MainWindowFixture {
 protected:
  void SetUp() override {
    // The real notification area, with every request written down on its way there.
    window.SetTrayShellForTesting([this](DWORD message, const NOTIFYICONDATAW& record) {
      requests.push_back({message, record});
      return sarvinel::CallShellNotifyIcon(message, record);
    });
    LoadWithoutLists();
    window.Show();
  }

  clsSystray& tray() { return *window.session.Systray; }

  // Whether the shell's notification area holds the window's icon: it only changes an icon it
  // holds.
  bool InRealTray() const {
    NOTIFYICONDATAW probe{};
    probe.cbSize = clsSystray::kRecordSize;
    probe.hWnd = window.hWnd();
    return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
  }

  // The balloons asked for since `from`, each as "title|text|style|time-out", once each.
  std::vector<std::wstring> BalloonsSince(size_t from) const {
    std::vector<std::wstring> balloons;
    std::wstring last;
    for (size_t i = from; i < requests.size(); ++i) {
      const NOTIFYICONDATAW& r = requests[i].record;
      if (!(r.uFlags & NIF_INFO) || !r.szInfo[0]) {
        last.clear();
        continue;
      }
      const std::wstring balloon = std::wstring(r.szInfoTitle) + L"|" + r.szInfo + L"|" +
                                   std::to_wstring(r.dwInfoFlags) + L"|" +
                                   std::to_wstring(r.uTimeout);
      // The icon class sends the balloon along with every later change until it is cleared.
      if (balloon != last) balloons.push_back(balloon);
      last = balloon;
    }
    return balloons;
  }

  // What the shell does when something happens to the icon.
  void Notify(UINT code) { SendMessageA(window.hWnd(), WM_MOUSEMOVE, 0, code); }

  void Choose(platform::MenuItem& item) { sarvinel::testing::ChooseInTrayMenu(window, item); }

  void ExpectShown() {
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.WindowState(), WindowState::Normal);
    EXPECT_FALSE(tray().IsIconInTray());
    EXPECT_FALSE(InRealTray());
    EXPECT_EQ(window.tmrAnim.Interval(), 100);
    EXPECT_TRUE(window.tmrAnim.Enabled());
  }

  void ExpectInTray() {
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.WindowState(), WindowState::Minimized);
    EXPECT_TRUE(tray().IsIconInTray());
    EXPECT_TRUE(InRealTray());
  }

  std::vector<TrayRequest> requests;
};

TEST_F(Tray, MinimisingHidesTheWindowBehindItsIconWithTheBalloonWhenOn) {
  for (const bool balloons : {true, false}) {
    SCOPED_TRACE(balloons ? "balloons on" : "balloons off");
    if (balloons) {
      window.mnuEnaBallons_Click();
    } else {
      window.mnuSuppBalloons_Click();
    }
    const size_t from = requests.size();
    window.SetWindowState(WindowState::Minimized);
    ExpectInTray();
    // No title has come yet: the title label still shows its design caption.
    EXPECT_EQ(tray().Tooltip(), L"Sarvinel / .:: ? ::.");
    EXPECT_EQ(BalloonsSince(from), balloons ? std::vector<std::wstring>{L"Sarvinel|Sarvinel|1|2000"}
                                            : std::vector<std::wstring>{});
    EXPECT_EQ(window.tmrAnim.Interval(), 2500);
    EXPECT_TRUE(window.tmrAnim.Enabled());

    // Its first tick, 2.5 s later, takes the balloon away and lets the timer rest.
    window.tmrAnim_Timer();
    EXPECT_FALSE(window.tmrAnim.Enabled());
    EXPECT_EQ(requests.back().record.szInfo[0], L'\0');

    window.mnuDefault_Click();
    ExpectShown();
  }
}

TEST_F(Tray, EitherDoubleClickOrRestoreBringsTheWindowBack) {
  const struct {
    const char* name;
    std::function<void()> way;
  } ways[] = {
      {"left double click", [this] { Notify(WM_LBUTTONDBLCLK); }},
      {"right double click", [this] { Notify(WM_RBUTTONDBLCLK); }},
      {"Restore", [this] { Choose(window.mnuDefault); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    window.SetWindowState(WindowState::Minimized);
    ExpectInTray();
    way.way();
    ExpectShown();
  }
}

TEST_F(Tray, TheMenusOwnItemsSwitchBalloonsOrChangeNothing) {
  const struct {
    platform::MenuItem& item;
    bool balloons;  // afterwards; "Suppress" is checked exactly when they are off
  } cases[] = {
      {window.mnuSuppBalloons, false},
      {window.mnuEnaBallons, true},
      {window.mnuSuppBalloons, false},
      {window.mnuDummy, false},      // "Hide Menu" only closes the menu
      {window.mnuStartStop, false},  // "Start Receiving" only shows the session's state
      {window.mnuEnaBallons, true},
      {window.mnuDummy, true},
      {window.mnuStartStop, true},
  };
  window.SetWindowState(WindowState::Minimized);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item.Caption());
    Choose(c.item);
    EXPECT_EQ(window.session.balloonsEnabled, c.balloons);
    EXPECT_EQ(window.mnuEnaBallons.Checked(), c.balloons);
    EXPECT_EQ(window.mnuSuppBalloons.Checked(), !c.balloons);
    EXPECT_FALSE(window.session.isRecording);
    EXPECT_EQ(window.mnuStartStop.Caption(), "Start Receiving");
    ExpectInTray();
  }
}

TEST_F(Tray, TheSessionGoesOnRecordingInTheTray) {
  const std::string first(16, '1'), second(16, '2');
  IcyServer server;
  server.Play(IcyScript()
                  .Headers({{"icy-metaint", "16"}, {"icy-br", "320"}})
                  .Audio(std::string(16, '0'))
                  .Metadata("StreamTitle='Prva';")
                  .Audio(first)
                  .Metadata("StreamTitle='Druga';")
                  .Audio(second)
                  .Metadata(""));
  window.SetWindowState(WindowState::Minimized);
  const size_t from = requests.size();
  window.session.streamUrl = server.Url("/");
  window.btRun_Click();
  ASSERT_TRUE(window.session.isRecording);
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return window.session.sessionBytes == static_cast<int32_t>(first.size() * 2); },
      kWaitMs));
  ExpectInTray();
  EXPECT_EQ(tray().Tooltip(), L"Sarvinel / Druga");
  EXPECT_EQ(BalloonsSince(from),
            (std::vector<std::wstring>{L"Presnimavam|Prva|17|2000", L"Presnimavam|Druga|17|2000"}));
  window.btRun_Click();
  EXPECT_EQ(testsupport::ReadFileText(folder.path() + "\\Snimci\\Prva.mp3"), first);
  EXPECT_EQ(testsupport::ReadFileText(folder.path() + "\\Snimci\\Druga.mp3"), second);
}

// ---- the mail to the maker ----------------------------------------------------------------

TEST(MailToTheMaker, SubjectAndUserName) {
  EXPECT_EQ(sarvinel::MailSubject({1, 0, 21}), "Sarvinel Version 1.0.21");
  const std::string buffer = std::string("ezrin") + std::string(123, '\0');
  const struct {
    DWORD size;
    const char* name;
  } cases[] = {
      {6, "ezrin"},  // the size counts the terminating zero
      {5, "ezrin"},  // a size without it
      {0, ""},
      {129, ""},  // a name longer than the buffer
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sarvinel::BareUserName(buffer, c.size), c.name) << c.size;
  }
}

class Mail : public sarvinel::testing::MainWindowFixture {
 protected:
  void SetUp() override {
    LoadWithoutLists();
    platform::SetShellOpenAnswerer([this](const platform::ShellOpenRequest& request) {
      asked.push_back(request);
      return shellResult;
    });
    platform::SetMessageBoxAnswerer([this](const platform::MessageBoxRequest& request) {
      boxes.push_back(request);
      return IDOK;
    });
  }

  std::vector<platform::ShellOpenRequest> asked;
  std::vector<platform::MessageBoxRequest> boxes;
  intptr_t shellResult = 42;
};

TEST_F(Mail, TheLinkGoesToTheShellByteForByte) {
  window.makerAddresses.SupportMailAddress = "help@example.test";
  window.SendMeMail(window.hWnd(), "Sarvinel Version 1.0.21");
  char user[128] = {};
  DWORD size = sizeof user;
  ASSERT_TRUE(GetUserNameA(user, &size));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].file,
            std::string("mailto:help@example.test?subject=Sarvinel Version 1.0.21 &body=Hi Ezrin,"
                        "   [your message]   Best regards from ") +
                user);
  EXPECT_EQ(asked[0].owner, window.hWnd());
  EXPECT_EQ(asked[0].verb, "");
  EXPECT_EQ(asked[0].parameters, "");
  EXPECT_EQ(asked[0].folder, folder.path());
  EXPECT_EQ(asked[0].show, SW_SHOWNORMAL);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Mail, AShellResultUpTo32SaysThatNoMailCanBeSent) {
  for (intptr_t result = 0; result <= 33; ++result) {
    SCOPED_TRACE(result);
    boxes.clear();
    shellResult = result;
    window.SendMeMail(window.hWnd(), "Subject");
    if (result == 33) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot send Mail from this System.");
    EXPECT_EQ(boxes[0].title, "Mail disabled/not installed");
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  }
}

TEST_F(Mail, TheTrayItemWritesToTheSupportAddressAboutThisVersion) {
  window.mnuSendMail.Click();
  ASSERT_EQ(asked.size(), 1u);
  const std::string subject =
      sarvinel::MailSubject(platform::ProgramVersion().value_or(platform::VersionNumbers{}));
  EXPECT_EQ(asked[0].file.rfind("mailto:support@sarvinel.com?subject=" + subject + " &body=", 0),
            0u)
      << asked[0].file;
}

TEST_F(Mail, TheAddressesComeFromTheProgramFoldersIniFile) {
  const std::string longPage = "http://pages.example.test/" + std::string(300, 'p');
  folder.Write(
      "Sarvinel.ini",
      "[Settings]\r\nSupportMailAddress=help@example.test\r\nHomePageUrl=" + longPage + "\r\n");
  const sarvinel::MakerAddresses read = sarvinel::LoadMakerAddresses();
  EXPECT_EQ(read.SupportMailAddress, "help@example.test");
  EXPECT_EQ(read.HomePageUrl, longPage);
  EXPECT_EQ(read.WebmasterMailAddress, "webmaster@sarvinel.com");
  EXPECT_EQ(read.BannerPageUrl, "http://www.sarvinel.com/banner.html");
  // Without the file, the maker's own.
  folder.Remove("Sarvinel.ini");
  EXPECT_EQ(sarvinel::LoadMakerAddresses().HomePageUrl, "http://www.sarvinel.com/");
  EXPECT_EQ(window.makerAddresses.SupportMailAddress, "support@sarvinel.com");
}

}  // namespace
