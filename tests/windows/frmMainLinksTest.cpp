// The main window's links: the maker's pages from the banner and "Banner Reklama", the station
// and title labels that a real session makes links (only web addresses are opened), the hand
// pointer of the program's own, and the small handlers that change nothing visible.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "main/windows/HandPointer.h"
#include "main/windows/WebLinks.h"
#include "platform/MessagePump.h"
#include "platform/ShellOpen.h"
#include "tests/support/IcyServer.h"
#include "tests/windows/MainWindowFixture.h"

namespace {

using testsupport::IcyScript;
using testsupport::IcyServer;

TEST(WebLinks, OnlyHttpAndHttpsAddressesAreOpened) {
  const struct {
    const char* link;
    bool opened;
  } cases[] = {
      {"http://radio.example/", true},
      {"HTTPS://Radio.Example/x", true},
      {"Http://a", true},
      {"https://", true},
      {"ftp://files.example/", false},
      {"http:/a", false},
      {"mailto:dj@radio.example", false},
      {"Loopback FM", false},
      {"", false},
      {" http://a", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.opened, sarvinel::IsWebLink(c.link)) << c.link;
  }
}

class Links : public sarvinel::testing::MainWindowFixture {
 protected:
  void SetUp() override {
    folder.Write("Sarvinel.ini",
                 "[Settings]\r\nHomePageUrl=http://maker.example/\r\n"
                 "BannerPageUrl=http://maker.example/banner.html\r\n");
    LoadWithoutLists();
    platform::SetShellOpenAnswerer([this](const platform::ShellOpenRequest& request) {
      asked.push_back(request);
      return intptr_t{2};  // a failure, which no link here reports
    });
  }

  // A press and release of `button` (WM_LBUTTONDOWN or WM_RBUTTONDOWN) on the control.
  static void Press(const platform::Control& control, UINT down) {
    SendMessageA(control.hWnd(), down, 0, MAKELPARAM(2, 2));
    SendMessageA(control.hWnd(), down + 1, 0, MAKELPARAM(2, 2));
  }

  std::vector<platform::ShellOpenRequest> asked;
};

TEST_F(Links, TheBannerAndBannerReklamaOpenTheMakersPagesWithTheLeftButtonOnly) {
  const struct {
    const char* name;
    const platform::Control& control;
    const char* page;
  } links[] = {{"ban1", window.ban1, "http://maker.example/"},
               {"Label30", window.Label30, "http://maker.example/banner.html"}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.name);
    asked.clear();
    Press(link.control, WM_RBUTTONDOWN);
    EXPECT_TRUE(asked.empty());
    Press(link.control, WM_LBUTTONDOWN);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(window.hWnd(), asked[0].owner);
    EXPECT_EQ("Open", asked[0].verb);
    EXPECT_EQ(link.page, asked[0].file);
    EXPECT_EQ("", asked[0].parameters);
    EXPECT_EQ("", asked[0].folder);
    EXPECT_EQ(SW_SHOWNORMAL, asked[0].show);
  }
}

// A station that sends "icy-name" after "icy-url" leaves its name in the tooltip: the label is
// underlined, and a click opens nothing. A "streamurl" that is a web address is opened with its
// default action; one that is not is shown and not opened. After the stop neither label is a
// link.
TEST_F(Links, TheStreamMakesTheStationAndTitleLabelsLinks) {
  IcyServer server;
  server.Play(IcyScript()
                  .Headers({{"icy-url", "http://radio.example/"},
                            {"icy-name", "Loopback FM"},
                            {"icy-metaint", "16"},
                            {"icy-br", "320"}})
                  .Audio(std::string(16, 'a'))
                  .Metadata("StreamTitle='Prva';StreamUrl='https://song.example/prva';")
                  .Gate()
                  .Audio(std::string(16, 'b'))
                  .Metadata("StreamTitle='Druga';StreamUrl='ftp://files.example/druga';"));
  window.session.streamUrl = server.Url("/");
  window.btRun_Click();
  ASSERT_TRUE(window.session.isRecording);
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return window.lbSong.ToolTipText() == "https://song.example/prva"; }, 30000));

  const struct {
    const char* name;
    const platform::Label& label;
  } labels[] = {{"lbStream", window.lbStream}, {"lbSong", window.lbSong}};
  for (const auto& l : labels) {
    EXPECT_TRUE(l.label.FontUnderline()) << l.name;
    EXPECT_EQ(platform::MousePointer::Hand, l.label.MousePointer()) << l.name;
  }
  EXPECT_EQ("Loopback FM", window.lbStream.ToolTipText());
  Press(window.lbStream, WM_LBUTTONDOWN);
  EXPECT_TRUE(asked.empty());
  Press(window.lbSong, WM_LBUTTONDOWN);
  ASSERT_EQ(1u, asked.size());
  EXPECT_EQ(nullptr, asked[0].owner);
  EXPECT_EQ("", asked[0].verb);
  EXPECT_EQ("https://song.example/prva", asked[0].file);
  EXPECT_EQ("", asked[0].parameters);
  EXPECT_EQ("", asked[0].folder);
  EXPECT_EQ(SW_SHOWNORMAL, asked[0].show);

  asked.clear();
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return window.lbSong.ToolTipText() == "ftp://files.example/druga"; }, 30000));
  EXPECT_TRUE(window.lbSong.FontUnderline());
  Press(window.lbSong, WM_LBUTTONDOWN);
  EXPECT_TRUE(asked.empty());

  window.btRun_Click();
  for (const auto& l : labels) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ("", l.label.ToolTipText());
    EXPECT_FALSE(l.label.FontUnderline());
    EXPECT_EQ(platform::MousePointer::Default, l.label.MousePointer());
    Press(l.label, WM_LBUTTONDOWN);
  }
  EXPECT_TRUE(asked.empty());
}

TEST_F(Links, TheHandPointerIsTheProgramsOwn) {
  const HCURSOR hand = sarvinel::HandPointer();
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(hand, &info));
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  EXPECT_FALSE(info.fIcon);
  // A monochrome pointer: its mask holds the AND and XOR planes one above the other.
  EXPECT_EQ(nullptr, info.hbmColor);
  EXPECT_EQ(32, mask.bmWidth);
  EXPECT_EQ(64, mask.bmHeight);
  EXPECT_EQ(static_cast<DWORD>(sarvinel::kHandPointerTip.x), info.xHotspot);
  EXPECT_EQ(static_cast<DWORD>(sarvinel::kHandPointerTip.y), info.yHotspot);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);

  // The hot spots and the link labels show it.
  window.SetLinkLabel("http://radio.example/", window.lbStream);
  for (const platform::Control* control :
       {static_cast<const platform::Control*>(&window.Label16),
        static_cast<const platform::Control*>(&window.ban1),
        static_cast<const platform::Control*>(&window.lbStream)}) {
    SetCursor(nullptr);
    EXPECT_TRUE(SendMessageA(control->hWnd(), WM_SETCURSOR,
                             reinterpret_cast<WPARAM>(control->hWnd()),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(hand, GetCursor());
  }
}

TEST_F(Links, SmallHandlersCopyTheTitleTimeAndTurnTheBannersOnce) {
  window.lbStream.SetCaption("Radio X");
  EXPECT_EQ("Radio X", window.lbStream.ToolTipText());

  window.lbCurrTime[0].SetCaption("3:07");
  EXPECT_EQ("3:07", window.lbCurrTime[1].Caption());
  window.lbCurrTime[1].SetCaption("0:01");
  EXPECT_EQ("3:07", window.lbCurrTime[0].Caption());

  window.Timer1_Timer();
  EXPECT_FALSE(window.ban1.Visible());
  EXPECT_TRUE(window.ban2.Visible());
  EXPECT_FALSE(window.Timer1.Enabled());
  EXPECT_TRUE(window.Timer2.Enabled());
  window.Timer2_Timer();
  EXPECT_TRUE(window.ban1.Visible());
  EXPECT_FALSE(window.ban2.Visible());
  EXPECT_TRUE(window.Timer1.Enabled());
  EXPECT_FALSE(window.Timer2.Enabled());
  window.Timer1.SetEnabled(false);

  // The "X" hides its frame, here shown first so that there is something to hide.
  window.Frame1.SetVisible(true);
  SendMessageA(window.Label18.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(window.Label18.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_FALSE(window.Frame1.Visible());
}

}  // namespace
