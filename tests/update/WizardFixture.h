#pragma once
// The wizard in a folder of its own, pointed at a loopback server, ending the program only in
// a counter.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TempFolder.h"
#include "update/frmMain1.h"

// The wizard under test.
using updater::frmMain1;

inline constexpr char kListPath[] = "/Updates/updatesarvinel.txt";
inline constexpr char kNoUpdatesMessage[] =
    "Sarvinel nije pronasao nove updates.\r\nVi koristite zadnju verziju.\r\n\r\nPokusaj poslije.";
inline constexpr char kServerNotFoundMessage[] =
    "Ne mogu da pronadzem update server.\r\n"
    "Server je offline ili je admin privremeno ugasio update server.\r\n\r\n"
    "Takodze je moguce da niste konektovani na internet. U slucaju da koristite dial up ili dsl, "
    "molimo vas da se konektujete na internet.\r\n\r\n\r\nPokusaj ponovo poslije .....";

// Three items of which the user may tick any.
inline constexpr char kThreeItemList[] =
    "[List]\r\nCount=3\r\n"
    "[UpdateDate]\r\ndate=Dec-2026\r\n"
    "[UpdateExpireDate]\r\ndate=2027-06-30\r\n"
    "[UpdateNAME]\r\nC:1=Sarvinel 1.0.22\r\nC:2=Stanice\r\nC:3=Naslovi\r\n"
    "[UpdateDESCRIPTION]\r\nC:1=Nova verzija programa\r\nC:2=Nova lista stanica\r\n"
    "C:3=Nova lista naslova\r\n"
    "[UpdateLOCATION]\r\nC:1=\\Sarvinel.exe\r\nC:2=\\Stanice.txt\r\nC:3=\\Naslovi.txt\r\n"
    "[UpdateADDRESS]\r\nC:1=http://127.0.0.1/a.exe\r\nC:2=http://127.0.0.1/b.txt\r\n"
    "C:3=http://127.0.0.1/c.txt\r\n"
    "[ProcessName]\r\nC:1=Sarvinel.exe\r\n"
    "[UpdateMessage]\r\nMessage=Hvala sto koristite Sarvinel.\r\n";

// What an earlier run may have left where a download is to go.
enum class Leftover { File, ReadOnlyFile, HeldOpen, Folder };
inline constexpr struct {
  const char* what;
  Leftover leftover;
} kLeftovers[] = {
    {"a file", Leftover::File},
    {"a read-only file", Leftover::ReadOnlyFile},
    {"a read-only file held open", Leftover::HeldOpen},
    {"a folder", Leftover::Folder},
};

// Whether the wizard can remove such a leftover.
inline bool Removable(Leftover leftover) {
  return leftover == Leftover::File || leftover == Leftover::ReadOnlyFile;
}

// Leaves `content` at `path` as an earlier run would have; the handle holds a file held open.
inline platform::OwnedHandle LeaveBehind(const std::string& path, Leftover leftover,
                                         const std::string& content) {
  if (leftover == Leftover::Folder) {
    EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
    return {};
  }
  testsupport::WriteFileText(path, content);
  if (leftover != Leftover::File) {
    EXPECT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY)) << path;
  }
  if (leftover != Leftover::HeldOpen) return {};
  return platform::OwnedHandle(
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

// Whatever LeaveBehind left there goes.
inline void ClearLeftover(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
  RemoveDirectoryA(path.c_str());
}

class WizardFixture : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolderForTesting(folder.Path());
    PointAt(server.HostAndPort());
  }
  void TearDown() override {
    wizard.reset();
    platform::SetProgramFolderForTesting("");
  }

  // settings.cfg with the server's address and any further lines of [Settings].
  void PointAt(const std::string& hostAndPort, const std::string& furtherSettings = "") {
    testsupport::WriteFileText(
        folder.File("settings.cfg"),
        "[Settings]\r\nUpdateServer=" + hostAndPort + "\r\n" + furtherSettings);
  }

  frmMain1& Open() {
    wizard = std::make_unique<frmMain1>([this] {
      ++ended;
      if (whenEnded) whenEnded();
    });
    EXPECT_TRUE(wizard->Create());
    wizard->Show();
    return *wizard;
  }

  // Starts the list download as the one-second timer would, and waits for its outcome.
  void FetchList() {
    wizard->tmrDownloadUpdates_Timer();
    ASSERT_TRUE(platform::WaitPumpingUntil(
        [&] { return wizard->CurrentPhase == updater::PhaseFinished || wizard->lvData.Visible(); },
        20000));
  }

  // The wizard on its list page with the items of `list` (the three of kThreeItemList unless
  // given), as the server sent them.
  frmMain1& OpenOnListPage(const std::string& list = kThreeItemList) {
    server.Serve(kListPath, list);
    frmMain1& w = Open();
    FetchList();
    EXPECT_EQ(ShownPage(), "lvData");
    EXPECT_TRUE(w.cmdNext.Enabled());
    EXPECT_EQ(w.lblUpdateStatus.Caption(), "Odaberi update.");
    EXPECT_FALSE(w.ucFfWait.IsPlaying());
    return w;
  }

  // The page that the wizard shows, by name.
  std::string ShownPage() const {
    std::vector<std::string> shown;
    if (wizard->picLoading.Visible()) shown.push_back("picLoading");
    if (wizard->lvData.Visible()) shown.push_back("lvData");
    if (wizard->picUpdate.Visible()) shown.push_back("picUpdate");
    if (wizard->picFinished.Visible()) shown.push_back("picFinished");
    std::string names;
    for (const auto& name : shown) names += (names.empty() ? "" : "+") + name;
    return names;
  }

  void ExpectFinished(const char* status, const char* heading, const std::string& message) {
    EXPECT_EQ(wizard->CurrentPhase, updater::PhaseFinished);
    EXPECT_EQ(ShownPage(), "picFinished");
    EXPECT_EQ(wizard->cmdNext.Caption(), "Zatvori!");
    EXPECT_TRUE(wizard->cmdNext.Enabled());
    EXPECT_FALSE(wizard->cmdCancel.Enabled());
    EXPECT_EQ(wizard->lblUpdateStatus.Caption(), status);
    EXPECT_EQ(wizard->lblInfo[3].Caption(), heading);
    EXPECT_EQ(wizard->lblUpdateMessage.Caption(), message);
    EXPECT_FALSE(testsupport::FileExists(updater::TempListFile()));
  }

  testsupport::HttpServer server;
  testsupport::TempFolder folder;
  std::unique_ptr<frmMain1> wizard;
  int ended = 0;
  std::function<void()> whenEnded;  // runs each time the wizard ends the program
};
