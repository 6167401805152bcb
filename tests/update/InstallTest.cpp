// Installing the ticked items end to end: downloads from a loopback server, signatures made
// with the test's own key, real processes ended and started again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "tests/support/FileText.h"
#include "tests/update/InstallFixture.h"
#include "update/Settings.h"
#include "update/frmMain1.h"
#include "update/modINI.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadFileText;
using testsupport::WriteFileText;

using InstallTest = InstallFixture;

constexpr char kStaged[] = ".1231287318637146.data";

std::string Body(int i) { return std::string("new\0data\r\n", 10) + std::to_string(i); }

TEST_F(InstallTest, TickedRowsAreInstalledInListOrder) {
  ASSERT_TRUE(CreateDirectoryA(folder.File("sub").c_str(), nullptr));
  const std::vector<ListItem> items = {
      {"A", "\\a.txt", "", Body(1)},      {"B", "\\b.txt", "", Body(2)},
      {"C", "\\sub\\c.txt", "", Body(3)}, {"D", "\\d.txt", "", Body(4)},
      {"E", "\\e.dll", "", Body(5)},
  };
  for (const auto& item : items) WriteFileText(folder.Path() + item.location, "old");

  Install(items, {0, 2, 4});

  const std::vector<std::string> locations = {"\\a.txt", "\\sub\\c.txt", "\\e.dll"};
  ASSERT_EQ(completions.size(), 3u);
  const std::vector<std::vector<bool>> tickedAtCompletion = {{false, false, true, false, true},
                                                             {false, false, false, false, true},
                                                             {false, false, false, false, false}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(completions[i].location, locations[i]);
    EXPECT_EQ(completions[i].ticked, tickedAtCompletion[i]);
    EXPECT_EQ(completions[i].fileNumber, static_cast<int16_t>(i + 1));  // 1, 2 and 3 of 3
  }
  EXPECT_EQ(wizard->SelectedCount, 3);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].location);
    const bool ticked = i % 2 == 0;
    EXPECT_EQ(ReadFileText(folder.Path() + items[i].location), ticked ? items[i].body : "old");
    EXPECT_FALSE(FileExists(folder.Path() + items[i].location + kStaged));
  }
  EXPECT_EQ(server.RequestCount(FileUrlPath(1)), 0);
  EXPECT_EQ(server.RequestCount(FileUrlPath(3)), 0);
  EXPECT_TRUE(wizard->lvData.Tag.empty());  // no process was found
  ExpectFinished("Update zavrsen.", "Updates Zavrsen ...", "Gotovo.");
}

// The program folder's own programs of the name are ended, and the target replaced and started
// again minimised; the flag then starts every later target too. A program of the same name
// elsewhere, or of a name that differs in letter case, is left running.
TEST_F(InstallTest, ProgramsOfTheFolderAreEndedAndStartedAgain) {
  ASSERT_TRUE(CreateDirectoryA(folder.File("sub").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(folder.File("tools").c_str(), nullptr));
  const std::string sarvinel = folder.File("Sarvinel.exe");
  HANDLE inside = StartProgramAt(sarvinel);
  HANDLE insideToo = StartProgramAt(folder.File("tools\\Sarvinel.exe"));
  HANDLE elsewhere = StartProgramAt(scratch.File("Sarvinel.exe"));
  HANDLE otherCase = StartProgramAt(folder.File("sub\\sarvinel.exe"));
  const std::string helper = folder.File("tools\\Pomoc.exe");
  WriteFileText(helper, "old");
  startedPaths.push_back(helper);
  WriteFileText(folder.File("Stanice.txt"), "old");

  const std::string newProgram = RunningProgramBytes() + "version 2";
  std::vector<platform::MessageBoxRequest> shown;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    shown.push_back(request);
    return IDOK;
  });
  Install({{"Sarvinel", "\\Sarvinel.exe", "Sarvinel.exe", newProgram},
           {"Pomoc", "\\tools\\Pomoc.exe", "", newProgram},
           {"Stanice", "\\Stanice.txt", "", "*http://x/|X\r\n"}},
          {0, 1, 2});

  EXPECT_TRUE(Ended(inside));
  EXPECT_TRUE(Ended(insideToo));
  EXPECT_TRUE(Running(elsewhere));
  EXPECT_TRUE(Running(otherCase));
  EXPECT_EQ(wizard->lvData.Tag, "killprocess=true");
  EXPECT_EQ(ReadFileText(sarvinel), newProgram);
  EXPECT_EQ(ReadFileText(helper), newProgram);
  EXPECT_EQ(ReadFileText(folder.File("Stanice.txt")), "*http://x/|X\r\n");
  // Started by the test, then again by the wizard; the helper only by the wizard.
  EXPECT_EQ(ShowCommandsOfStarts(sarvinel),
            (std::vector<int>{SW_SHOWMINNOACTIVE, SW_SHOWMINIMIZED}));
  EXPECT_EQ(ShowCommandsOfStarts(helper), std::vector<int>{SW_SHOWMINIMIZED});
  // A list of stations is no program: its start fails after it was replaced.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Kelvato");
  EXPECT_EQ(shown[0].text,
            "Sarvinel update ne moze da zamijene skinutu file jer je koristite.\r\n"
            "Molimo vas da zatvorite Sarvinel.\\Stanice.txt\r\n\r\n"
            "Skinuti update je sacuvan kao: \r\n" +
                folder.Path() +
                "\\Stanice.txt.1231287318637146.data\r\n\r\n"
                "Potrebno je da sami zamijenete ovu file.");
  EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
  EXPECT_EQ(GetForegroundWindow(), wizard->hwnd());
  ExpectFinished("Update zavrsen.", "Updates Zavrsen ...", "Gotovo.");
}

// Only a file signed with the maker's key for its own place is installed; otherwise nothing is
// ended, the target stays, the download is removed and the user is told which item it was.
TEST_F(InstallTest, OnlyAFileSignedForItsPlaceIsInstalled) {
  const std::string body = RunningProgramBytes() + "version 2";
  std::string flipped = body;
  flipped[flipped.size() / 2] ^= 1;
  const std::string good = Sign(body, "\\Sarvinel.exe");
  const std::string forOtherPlace = Sign(body, "\\Stanice.exe");
  const std::string notHex = std::string(127, 'A') + "G";
  const std::string tooShort = good.substr(0, 126);
  const struct Case {
    const char* what;
    std::string served;
    const char* signature;  // null: none in the list
    bool keySet;
    bool installed;
  } cases[] = {
      {"a flipped byte in the file", flipped, good.c_str(), true, false},
      {"signed for another Location", body, forOtherPlace.c_str(), true, false},
      {"a signature that is not hex", body, notHex.c_str(), true, false},
      {"a signature of the wrong length", body, tooShort.c_str(), true, false},
      {"no signature", body, "", true, false},
      {"no key in the settings", body, good.c_str(), false, false},
      {"valid", body, good.c_str(), true, true},
  };
  const std::string target = folder.File("Sarvinel.exe");
  // Runs until the valid file, the last case, ends it.
  HANDLE running = StartProgramAt(target);
  const std::string old = ReadFileText(target);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseKey(c.keySet ? key.publicKeyHex : "");
    std::vector<platform::MessageBoxRequest> shown;
    platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
      shown.push_back(request);
      EXPECT_TRUE(Running(running)) << "ended before the verdict was told";
      return IDOK;
    });
    ListItem item{"Sarvinel 1.1", "\\Sarvinel.exe", "Sarvinel.exe", c.served, c.signature};
    Install({item}, {0});

    EXPECT_FALSE(FileExists(target + kStaged));
    if (c.installed) {
      EXPECT_TRUE(shown.empty());
      EXPECT_TRUE(Ended(running));
      EXPECT_EQ(ReadFileText(target), body);
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text,
                "Update \"Sarvinel 1.1\" nije instaliran.\r\nNe moze se provjeriti da skinuta "
                "file za \\Sarvinel.exe dolazi od Sarvinel-a, pa je obrisana.");
      EXPECT_EQ(shown[0].title, "Kelvato");
      EXPECT_TRUE(Running(running));
      EXPECT_EQ(ReadFileText(target), old);
      EXPECT_TRUE(wizard->lvData.Tag.empty());
    }
    EXPECT_EQ(wizard->lblUpdateStatus.Caption(), "Update zavrsen.");
  }
}

TEST_F(InstallTest, AnUnwritableTargetKeepsTheDownloadAndWaitsForOk) {
  WriteFileText(folder.File("a.txt"), "old a");
  WriteFileText(folder.File("b.txt"), "old b");
  // Held by another program that lets nobody write it. (A read-only attribute would do on
  // Windows, but not for a test that runs with the rights to ignore it.)
  const platform::OwnedHandle holder(CreateFileA(folder.File("a.txt").c_str(), GENERIC_READ,
                                                 FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                                 nullptr));
  ASSERT_TRUE(holder);
  std::vector<std::string> shown;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    shown.push_back(request.text);
    EXPECT_EQ(server.RequestCount(FileUrlPath(1)), 0) << "the next item started before OK";
    return IDOK;
  });
  Install({{"A", "\\a.txt", "", Body(1)}, {"B", "\\b.txt", "", Body(2)}}, {0, 1});

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "Sarvinel update ne moze da zamijene skinutu file jer je koristite.\r\n"
            "Molimo vas da zatvorite Sarvinel.\\a.txt\r\n\r\n"
            "Skinuti update je sacuvan kao: \r\n" +
                folder.Path() +
                "\\a.txt.1231287318637146.data\r\n\r\n"
                "Potrebno je da sami zamijenete ovu file.");
  EXPECT_EQ(ReadFileText(folder.File("a.txt")), "old a");
  EXPECT_EQ(ReadFileText(folder.File("a.txt") + kStaged), Body(1));
  EXPECT_EQ(ReadFileText(folder.File("b.txt")), Body(2));
  EXPECT_EQ(server.RequestCount(FileUrlPath(1)), 1);
}

TEST_F(InstallTest, AFailedDownloadEndsNothingAndTheNextItemFollows) {
  HANDLE running = StartProgramAt(folder.File("Sarvinel.exe"));
  WriteFileText(folder.File("b.txt"), "old b");
  std::vector<std::string> shown;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    shown.push_back(request.text);
    return IDOK;
  });
  const std::string list = ListOf(
      {{"Sarvinel 1.1", "\\Sarvinel.exe", "Sarvinel.exe", "x"}, {"B", "\\b.txt", "", Body(2)}});
  server.Remove(FileUrlPath(0));  // the first file is not on the server (404)
  frmMain1& w = OpenOnListPage(list);
  w.lvData.SetChecked(0, true);
  w.lvData.SetChecked(1, true);
  w.cmdNext_Click();
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return w.CurrentPhase == updater::PhaseFinished && !w.tmrNextUpdate.Enabled(); },
      60000));

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "Update \"Sarvinel 1.1\" nije instaliran.\r\nFile za \\Sarvinel.exe nije skinuta sa "
            "servera.");
  EXPECT_TRUE(Running(running));
  EXPECT_TRUE(w.lvData.Tag.empty());
  EXPECT_EQ(ReadFileText(folder.File("b.txt")), Body(2));
}

// However a run ends short of installing every ticked item, the stamps it stored go back to
// what they were, so the next run offers the same list, as the cancel question promises. A run
// that installed every ticked item, or was asked for none, keeps them: the next run has
// nothing new. The finish page claims success only when something was installed.
TEST_F(InstallTest, TheNextRunOffersTheSameListUnlessEveryTickedItemWasInstalled) {
  enum class End { FinishPage, CancelOnTheList, CancelDuringTheDownload, WindowClosed };
  const std::string nothingChosen =
      "Niste odabrali nijedan update.\r\nNista nije skinuto ni instalirano.";
  const std::string nothingInstalled =
      "Nijedan update nije instaliran.\r\nSarvinel ce vam iste updates ponuditi sljedeci "
      "put.\r\n\r\nPokusaj ponovo poslije.";
  const struct Case {
    const char* what;
    std::vector<int> ticked;
    End end = End::FinishPage;
    bool refuseFirst = false;    // a signature made for another Location
    bool refuseSecond = false;   // the same for the second item
    bool secondMissing = false;  // 404
    bool secondHeldOpen = false;
    bool secondPauses = false;  // its download stops halfway until the run has ended
    bool offeredAgain = true;
    std::string finishMessage = "";  // on the finish page
  } cases[] = {
      {.what = "every ticked item installed",
       .ticked = {0, 1},
       .offeredAgain = false,
       .finishMessage = "Gotovo."},
      {.what = "nothing ticked",
       .ticked = {},
       .offeredAgain = false,
       .finishMessage = nothingChosen},
      {.what = "the second file not on the server",
       .ticked = {0, 1},
       .secondMissing = true,
       .finishMessage = "Gotovo."},
      {.what = "the second signature refused",
       .ticked = {0, 1},
       .refuseSecond = true,
       .finishMessage = "Gotovo."},
      {.what = "every ticked signature refused",
       .ticked = {0, 1},
       .refuseFirst = true,
       .refuseSecond = true,
       .finishMessage = nothingInstalled},
      {.what = "the second target held open",
       .ticked = {0, 1},
       .secondHeldOpen = true,
       .finishMessage = "Gotovo."},
      {.what = "Prekini on the list", .ticked = {0, 1}, .end = End::CancelOnTheList},
      {.what = "Prekini during the second download",
       .ticked = {0, 1},
       .end = End::CancelDuringTheDownload,
       .secondPauses = true},
      {.what = "the window closed during the second download",
       .ticked = {0, 1},
       .end = End::WindowClosed,
       .secondPauses = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointAt(server.HostAndPort(), "UpdatePublicKey=" + key.publicKeyHex +
                                      "\r\n[UpdateDate]\r\ndate=earlier\r\n"
                                      "[UpdateExpireDate]\r\ndate=2026-01-31\r\n");
    WriteFileText(folder.File("a.txt"), "old a");
    WriteFileText(folder.File("b.txt"), "old b");
    const std::string signedElsewhere = Sign(Body(1), "\\elsewhere.txt");
    const std::string list =
        ListOf({{"A", "\\a.txt", "", Body(1), c.refuseFirst ? signedElsewhere.c_str() : nullptr},
                {"B", "\\b.txt", "", Body(2), c.refuseSecond ? signedElsewhere.c_str() : nullptr}});
    const std::string listStamp =
        updater::ReadINI(platform::PrivateProfile(list), "UpdateDate", "date");
    if (c.secondMissing) server.Remove(FileUrlPath(1));
    if (c.secondPauses) {
      testsupport::HttpResponse halting(200, Body(2));
      halting.pausesAt = {4};
      server.Serve(FileUrlPath(1), halting);
    }
    platform::OwnedHandle holder;
    if (c.secondHeldOpen)
      holder =
          platform::OwnedHandle(CreateFileA(folder.File("b.txt").c_str(), GENERIC_READ,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    // The cancel question is answered Yes, every report OK.
    platform::SetMessageBoxAnswerer([](const platform::MessageBoxRequest& request) {
      return request.title == "Prekini Update?" ? IDYES : IDOK;
    });

    ended = 0;
    const int pausesBefore = server.PausesReached();
    frmMain1& w = OpenOnListPage(list);
    for (const int row : c.ticked) w.lvData.SetChecked(row, true);
    if (c.end == End::CancelOnTheList) {
      w.cmdCancel_Click();
    } else {
      w.cmdNext_Click();
      if (c.end == End::FinishPage) {
        ASSERT_TRUE(platform::WaitPumpingUntil(
            [&] { return w.CurrentPhase == updater::PhaseFinished && !w.tmrNextUpdate.Enabled(); },
            60000));
        ExpectFinished("Update zavrsen.", "Updates Zavrsen ...", c.finishMessage);
        w.cmdNext_Click();  // "Zatvori!"
      } else {
        ASSERT_TRUE(platform::WaitPumpingUntil(
            [&] { return server.PausesReached() > pausesBefore; }, 60000));
        EXPECT_EQ(ReadFileText(folder.File("a.txt")), Body(1));  // the first was installed
        if (c.end == End::CancelDuringTheDownload) {
          w.cmdCancel_Click();
        } else {
          SendMessageA(w.hwnd(), WM_CLOSE, 0, 0);
        }
      }
    }
    EXPECT_EQ(ended, 1);
    wizard.reset();  // the program has ended
    if (c.secondPauses) server.Continue();
    holder.Close();

    const std::string stored = updater::SettingsFile();
    EXPECT_EQ(updater::ReadINI("UpdateDate", "date", stored),
              c.offeredAgain ? "earlier" : listStamp);
    EXPECT_EQ(updater::ReadINI("UpdateExpireDate", "date", stored),
              c.offeredAgain ? "2026-01-31" : "");
    Open();  // the next run
    FetchList();
    if (c.offeredAgain) {
      EXPECT_EQ(ShownPage(), "lvData");
      EXPECT_EQ(wizard->lvData.RowCount(), 2);
    } else {
      ExpectFinished("Nema novih updates.", "Nema novih updates.", kNoUpdatesMessage);
    }
    wizard.reset();
  }
}

// A list whose stamps were taken from a settings file that had none leaves none behind when it
// is put back.
TEST_F(InstallTest, StampsThatWereNotThereAreNotThereAgain) {
  std::vector<std::string> asked;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    asked.push_back(request.title);
    return IDYES;
  });
  frmMain1& w = OpenOnListPage(ListOf({{"A", "\\a.txt", "", Body(1)}}));
  const std::string stored = updater::SettingsFile();
  EXPECT_NE(updater::ReadINI("UpdateDate", "date", stored), "");
  w.cmdCancel_Click();
  EXPECT_EQ(asked, std::vector<std::string>{"Prekini Update?"});
  const std::string settings = ReadFileText(stored);
  EXPECT_EQ(settings.find("date="), std::string::npos) << settings;
  EXPECT_NE(settings.find("UpdatePublicKey=" + key.publicKeyHex), std::string::npos) << settings;
}

}  // namespace
