// The update wizard driven end to end against a loopback server, its timer handlers called
// directly.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "platform/UrlDownload.h"
#include "tests/support/FileText.h"
#include "tests/support/HttpServer.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"
#include "tests/update/WizardFixture.h"
#include "update/Settings.h"
#include "update/frmMain1.h"
#include "update/modINI.h"
#include "update/modMain.h"

namespace {

using testsupport::FileExists;
using updater::frmMain1;
using WizardTest = WizardFixture;

// Checks the window as laid out: caption, frame, client size, icon, captions, bar settings, the
// places of the self-drawn controls and the list's columns.
TEST_F(WizardTest, WindowHasItsDesignedFace) {
  frmMain1& w = Open();
  char caption[64] = {};
  GetWindowTextA(w.hwnd(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Sarvinel Update");
  // A minimize box but neither a maximize box nor a sizing frame, so the client size checked below
  // cannot be changed by the user.
  const LONG_PTR style = GetWindowLongPtrA(w.hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  RECT r{};
  GetClientRect(w.hwnd(), &r);
  EXPECT_EQ(r.right, 409);  // 6135 x 4815 twips, so that the buttons at the bottom fit
  EXPECT_EQ(r.bottom, 321);
  RECT button{};
  // The button's screen rectangle is mapped into client coordinates and must end inside the client
  // area.
  GetWindowRect(w.cmdCancel.hWnd(), &button);
  MapWindowPoints(nullptr, w.hwnd(), reinterpret_cast<POINT*>(&button), 2);
  EXPECT_LE(button.bottom, r.bottom);
  EXPECT_NE(SendMessageA(w.hwnd(), WM_GETICON, ICON_BIG, 0), 0);

  EXPECT_EQ(w.lblInfo[0].Caption(), "Kelvato");
  EXPECT_EQ(w.lblInfo[1].Caption(), "Konektujem se na server ..");
  EXPECT_EQ(w.lblInfo[2].Caption(), "Konektujem se na server ..");
  EXPECT_EQ(w.lblInfo[3].Caption(), "Updates Zavrsen ...");
  EXPECT_EQ(w.cmdBack.Caption(), "<< Nazad");
  EXPECT_FALSE(w.cmdBack.Enabled());
  // The install bar holds -1 until an install download reports progress.
  EXPECT_EQ(w.pbUpdate.Value(), -1);
  EXPECT_EQ(w.pbLoad.Color(), RGB(40, 210, 43));
  EXPECT_EQ(w.pbUpdate.Color(), RGB(40, 210, 43));
  // The bars as their stored sets give them: blocks, and a layered gradient at -1 percent.
  EXPECT_EQ(w.pbLoad.Scrolling(), updater::XPBlocks);
  EXPECT_EQ(w.pbUpdate.Scrolling(), updater::LayeredGradient);
  EXPECT_EQ(w.pbUpdate.Percent(), -1);
  for (const updater::XP_ProgressBar* bar : {&w.pbLoad, &w.pbUpdate}) {
    EXPECT_EQ(bar->ScaleWidth(), 361);
    EXPECT_EQ(bar->ScaleHeight(), 17);
    EXPECT_EQ(bar->Font(), (platform::Font{"MS Sans Serif", 8.25}));
    EXPECT_EQ(bar->Orientation(), 0);
    EXPECT_FALSE(bar->ShowText());
    // ReadInteger falls back to 4 when the key is absent, so 0 shows that each bar's stored set
    // holds BrushStyle 0 itself.
    EXPECT_EQ(bar->SaveProperties().ReadInteger("BrushStyle", 4), 0);
  }

  // The separators across the window, and the wait animations on white.
  const struct {
    HWND window;
    RECT place;  // pixels, in the window's client area
  } selfDrawn[] = {
      {w.ucHorizontal3DLine1.hWnd(), {0, 56, 441, 58}},
      {w.ucHorizontal3DLine2.hWnd(), {0, 283, 409, 285}},
      {w.ucFfWait.hWnd(), {24, 176, 40, 192}},
      {w.ucFfUpdate.hWnd(), {24, 176, 40, 192}},
  };
  // Each rectangle is mapped from the screen into the window's client area and compared whole; on
  // a mismatch the placed rectangle is printed.
  for (const auto& control : selfDrawn) {
    RECT placed{};
    GetWindowRect(control.window, &placed);
    MapWindowPoints(nullptr, w.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(EqualRect(&placed, &control.place))
        << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
  }
  EXPECT_EQ(w.ucFfWait.BackColor(), RGB(255, 255, 255));
  EXPECT_EQ(w.ucFfUpdate.BackColor(), RGB(255, 255, 255));
  EXPECT_FALSE(w.ucFfUpdate.IsPlaying());

  // Columns 2 and 3 have width 0: they hold each row's location and process name without showing
  // them.
  const struct {
    const char* header;
    int width;
  } columns[] = {{"Update", 200}, {"Informacije", 327}, {"File Path", 0}, {"File Name", 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w.lvData.ColumnHeader(i), columns[i].header);
    EXPECT_EQ(w.lvData.ColumnWidth(i), columns[i].width);
  }
  // Check boxes in report view let the user tick rows, which the wizard counts when Next is
  // pressed.
  EXPECT_TRUE(ListView_GetExtendedListViewStyle(w.lvData.hWnd()) & LVS_EX_CHECKBOXES);
  EXPECT_EQ(GetWindowLongPtrA(w.lvData.hWnd(), GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
}

TEST_F(WizardTest, WaitsForTheTimerBeforeFetchingTheList) {
  // Left before the wizard opens; the check after the pump finds it removed, although no download
  // has run yet.
  testsupport::WriteFileText(updater::TempListFile(), "left over");
  frmMain1& w = Open();
  // Read before any message is handled, so that the real tick cannot have come; from here on
  // the test ticks the timer itself.
  EXPECT_TRUE(w.tmrDownloadUpdates.Enabled());
  EXPECT_EQ(w.tmrDownloadUpdates.Interval(), 1000);
  w.tmrDownloadUpdates.SetEnabled(false);
  // Handles whatever opening the wizard queued, with the timer stopped so that no tick can come.
  platform::PumpPendingMessages();

  EXPECT_FALSE(FileExists(updater::TempListFile()));
  EXPECT_EQ(w.CurrentPhase, updater::PhaseNone);
  EXPECT_EQ(ShownPage(), "picLoading");
  EXPECT_EQ(w.cmdNext.Caption(), "Dalje >>");
  EXPECT_FALSE(w.cmdNext.Enabled());
  EXPECT_TRUE(w.cmdCancel.Enabled());
  EXPECT_EQ(w.lblUpdateStatus.Caption(), "Skidam update listu ...");
  EXPECT_TRUE(w.ucFfWait.IsPlaying());
  EXPECT_TRUE(w.tmrSearchPBAR.Enabled());
  EXPECT_EQ(w.tmrSearchPBAR.Interval(), 10);
  EXPECT_EQ(server.RequestCount(kListPath), 0);

  w.tmrDownloadUpdates.SetEnabled(true);
  // Called by hand. The handler stops its own timer, so the list is fetched once, into
  // TempListFile, under the download id "Id".
  w.tmrDownloadUpdates_Timer();
  EXPECT_EQ(w.CurrentPhase, updater::PhaseUpdateList);
  EXPECT_FALSE(w.tmrDownloadUpdates.Enabled());
  EXPECT_EQ(w.DL1.Destinations().at("Id"), updater::TempListFile());
  // Nothing is served at kListPath, so the download ends on the finish page, after exactly one
  // request.
  ASSERT_TRUE(
      platform::WaitPumpingUntil([&] { return w.CurrentPhase == updater::PhaseFinished; }, 20000));
  EXPECT_EQ(server.RequestCount(kListPath), 1);
}

// The bar starts at 1 and each tick adds one: the first tick gives 2 and the 99th gives 100. The
// next tick wraps to 0, and counting begins again.
TEST_F(WizardTest, MarqueeCyclesFromMaxBackToMin) {
  frmMain1& w = Open();
  w.tmrSearchPBAR.SetEnabled(false);  // the test ticks it itself
  std::vector<int32_t> values;
  for (int i = 0; i < 102; ++i) {
    w.tmrSearchPBAR_Timer();
    values.push_back(w.pbLoad.Value());
  }
  EXPECT_EQ(values.front(), 2);
  EXPECT_EQ(values[98], 100);
  EXPECT_EQ(values[99], 0);
  EXPECT_EQ(values[100], 1);
  EXPECT_EQ(values[101], 2);
}

// A 404 and a refused connection end on the same finish page. The program ends only when Next,
// captioned "Zatvori!", is pressed.
TEST_F(WizardTest, ListThatCannotBeFetchedFinishesWithServerNotFound) {
  struct Case {
    const char* what;
    std::string server;
  } cases[] = {
      {"no list on the server (404)", server.HostAndPort()},
      {"nobody listening", "127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rewrites settings.cfg before Open so that the wizard opened next fetches from this address;
    // ended is reset so that each case counts its own ending.
    PointAt(c.server);
    ended = 0;
    Open();
    FetchList();
    ExpectFinished("Ne mogu da pronadjem update server.", "Nema updates.", kServerNotFoundMessage);
    EXPECT_EQ(ended, 0);
    wizard->cmdNext_Click();  // "Zatvori!"
    EXPECT_EQ(ended, 1);
  }
}

TEST_F(WizardTest, AListServerThatNeverAnswersIsGivenUpAtTheDeadline) {
  // The deadline's own length is the downloader's business; here it is short.
  platform::SetDownloadDeadlineForTesting(300);
  testsupport::HttpResponse silent;
  // The server takes the request and never answers, so only the deadline ends the download.
  silent.silent = true;
  server.Serve(kListPath, silent);
  Open();
  FetchList();
  platform::SetDownloadDeadlineForTesting(platform::kDownloadIdleDeadlineMs);
  ExpectFinished("Ne mogu da pronadjem update server.", "Nema updates.", kServerNotFoundMessage);
  // One request: the wizard gives up at the deadline without trying again.
  EXPECT_EQ(server.RequestCount(kListPath), 1);
}

// A list left by an earlier run is never read as this run's: read-only or not it goes before
// the download, and when it cannot go the run says so, offers nothing and stores no stamp.
TEST_F(WizardTest, ALeftoverListIsNeverTakenForTheServedOne) {
  server.Serve(kListPath, kThreeItemList);
  for (const auto& c : kLeftovers) {
    SCOPED_TRACE(c.what);
    const std::string leftover = updater::TempListFile();
    // The old list carries its own stamp and one row, so reading it would show one row and store
    // that stamp.
    platform::OwnedHandle holder = LeaveBehind(leftover, c.leftover,
                                               "[List]\r\nCount=1\r\n[UpdateDate]\r\ndate=stara\r\n"
                                               "[UpdateNAME]\r\nC:1=Stara lista\r\n");

    frmMain1& w = Open();
    FetchList();
    const std::string stored = updater::ReadINI("UpdateDate", "date", updater::SettingsFile());
    // A file is removed, whether read-only or not, and the served list of three shows. A file held
    // open, or a folder, stays, and the run finishes naming its path.
    if (Removable(c.leftover)) {
      EXPECT_EQ(ShownPage(), "lvData");
      ASSERT_EQ(w.lvData.RowCount(), 3);
      EXPECT_EQ(w.lvData.Text(0), "Sarvinel 1.0.22");
      EXPECT_EQ(stored, "Dec-2026");
      EXPECT_FALSE(FileExists(leftover));
    } else {
      EXPECT_EQ(ShownPage(), "picFinished");
      EXPECT_EQ(w.CurrentPhase, updater::PhaseFinished);
      EXPECT_EQ(w.lblUpdateStatus.Caption(), "Ne mogu da obrisem staru file.");
      EXPECT_EQ(w.lblUpdateMessage.Caption(), "Ne mogu da obrisem staru file:\r\n" + leftover);
      EXPECT_EQ(w.cmdNext.Caption(), "Zatvori!");
      EXPECT_FALSE(w.cmdCancel.Enabled());
      EXPECT_EQ(w.lvData.RowCount(), 0);
      EXPECT_EQ(stored, "");
    }
    // The wizard goes first, then the handle is closed, and only then is the leftover cleared.
    wizard.reset();
    holder.Close();
    ClearLeftover(leftover);
    // Rewriting settings.cfg drops the Dec-2026 stamp that a shown list stored. If it were kept,
    // it would equal the served stamp, and the next case would finish with no updates.
    PointAt(server.HostAndPort());  // no stamp for the next case
  }
}

// ShowFinishPage is called straight from the list phase, with the outcome of a list that offers
// nothing new.
TEST_F(WizardTest, NoUpdatesPageHasItsTexts) {
  frmMain1& w = Open();
  w.CurrentPhase = updater::PhaseUpdateList;
  w.ShowFinishPage(updater::FinishOutcome::FinishNoUpdates);
  ExpectFinished("Nema novih updates.", "Nema novih updates.", kNoUpdatesMessage);
}

// The cases show which messages count as saying nothing: empty, one or two spaces, or a lone dot
// or dash. Three spaces or two dashes are shown as they are.
TEST_F(WizardTest, InstalledPageKeepsAMessageThatSaysSomething) {
  const std::string defaultMessage =
      "Update je uspjesno skinut i installiran.\r\nFor a complete Log on the Update Process that "
      "just completed please check the 'updateslog.rtf' file located in the " +
      folder.Path() + " folder.";
  const struct {
    const char* listMessage;
    std::string shown;
  } cases[] = {
      {"", defaultMessage},  {" ", defaultMessage}, {".", defaultMessage}, {"  ", defaultMessage},
      {"-", defaultMessage}, {"   ", "   "},        {"Hvala!", "Hvala!"},  {"--", "--"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("message \"") + c.listMessage + "\"");
    frmMain1& w = Open();
    w.lblUpdateMessage.SetCaption(c.listMessage);
    w.picLoading.SetVisible(false);  // as on the download page
    w.picUpdate.SetVisible(true);
    w.SelectedCount = 1;  // the one ticked item was installed
    w.InstalledCount = 1;
    w.CurrentPhase = updater::PhaseFinished;
    // With the phase finished and one of one item installed, the completion handler shows the
    // finish page of an installation, judging the message already in lblUpdateMessage.
    w.DL1_Completed(0, "Id");
    ExpectFinished("Update zavrsen.", "Updates Zavrsen ...", c.shown);
  }
}

// Next with no row ticked goes straight to the finish page without downloading anything and
// without ending the program.
TEST_F(WizardTest, NextWithNothingTickedFinishesAtOnce) {
  frmMain1& w = OpenOnListPage();
  w.cmdNext_Click();
  // The list's message was meant for an installation; nothing was installed.
  ExpectFinished("Update zavrsen.", "Updates Zavrsen ...",
                 "Niste odabrali nijedan update.\r\nNista nije skinuto ni instalirano.");
  EXPECT_EQ(ended, 0);
}

// The finish page of an installation claims success only when every ticked item was installed;
// else it says, in place of the list's message, why nothing was or which items were not.
TEST_F(WizardTest, InstalledPageSaysWhatWasNotInstalled) {
  const std::string someNotInstalled =
      "Neki updates nisu instalirani:\r\nStanice\r\nNaslovi 2\r\n\r\n"
      "Sarvinel ce vam ih ponuditi sljedeci put.";
  // The cases are: nothing ticked; none of two installed; one of three installed, listing the
  // names in NotInstalled even when the list's message is a lone dot; and all three installed,
  // keeping the list's message.
  const struct {
    const char* listMessage;
    int16_t selected;
    int16_t installed;
    std::vector<std::string> notInstalled;
    std::string shown;
  } cases[] = {
      {"Hvala!", 0, 0, {}, "Niste odabrali nijedan update.\r\nNista nije skinuto ni instalirano."},
      {"Hvala!",
       2,
       0,
       {"Stanice", "Naslovi 2"},
       "Nijedan update nije instaliran.\r\nSarvinel ce vam iste updates ponuditi sljedeci "
       "put.\r\n\r\nPokusaj ponovo poslije."},
      {"Hvala!", 3, 1, {"Stanice", "Naslovi 2"}, someNotInstalled},
      {".", 3, 1, {"Stanice", "Naslovi 2"}, someNotInstalled},
      {"Hvala!", 3, 3, {}, "Hvala!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.installed) + " of " + std::to_string(c.selected) +
                 ", message \"" + c.listMessage + "\"");
    frmMain1& w = Open();
    w.lblUpdateMessage.SetCaption(c.listMessage);
    w.picLoading.SetVisible(false);
    w.picUpdate.SetVisible(true);
    w.SelectedCount = c.selected;
    w.InstalledCount = c.installed;
    // The names of the ticked items that were not installed, shown one per line in the message.
    w.NotInstalled = c.notInstalled;
    w.CurrentPhase = updater::PhaseFinished;
    w.DL1_Completed(0, "Id");
    ExpectFinished("Update zavrsen.", "Updates Zavrsen ...", c.shown);
  }
}

TEST_F(WizardTest, NextWithTickedRowsEntersTheDownloadPage) {
  frmMain1& w = OpenOnListPage();
  // Rows 0 and 2 are ticked, so SelectedCount becomes 2 and the first download, FileNumber 1,
  // starts at once.
  w.lvData.SetChecked(0, true);
  w.lvData.SetChecked(2, true);

  w.cmdNext_Click();
  EXPECT_EQ(w.CurrentPhase, updater::PhaseInstall);
  EXPECT_EQ(ShownPage(), "picUpdate");
  EXPECT_FALSE(w.cmdNext.Enabled());
  EXPECT_TRUE(w.cmdCancel.Enabled());
  EXPECT_TRUE(w.ucFfUpdate.IsPlaying());
  EXPECT_EQ(w.SelectedCount, 2);
  EXPECT_EQ(w.FileNumber, 1);  // the first download has started
  EXPECT_EQ(w.lblUpdateStatus.Caption(), "Skidam odabrane updates Updates...");
  w.cmdNext_Click();  // disabled there, and does nothing when pressed from code
  EXPECT_EQ(w.CurrentPhase, updater::PhaseInstall);
}

TEST_F(WizardTest, CancelAsksByPageAndNoChangesNothing) {
  frmMain1& w = Open();
  std::vector<platform::MessageBoxRequest> asked;
  // Read by the answerer at each box, so setting it to IDYES before the last click changes only
  // that answer.
  int answer = IDNO;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& r) {
    asked.push_back(r);
    return answer;
  });
  const std::string later =
      "Jeste li sigurni da zelite prekinuti update?\r\nUpdate mozes da nastavis poslije.";
  const std::string risky =
      "Jeste li sigurni da zelite prekinuti update?\r\nU slucaju da prekinete update, moguce je "
      "da dodje do problema u programu.";

  // Each step moves the wizard on from the step before by setting the phase and the pages'
  // visibility directly, so the steps must run in this order; text refers to the strings above.
  struct Step {
    const char* page;
    void (*enter)(frmMain1&);
    UINT icon;
    const std::string& text;
  } steps[] = {
      {"loading page", [](frmMain1&) {}, MB_ICONQUESTION, later},
      {"list page",
       [](frmMain1& f) {
         f.CurrentPhase = updater::PhaseUpdateList;
         f.picLoading.SetVisible(false);
         f.lvData.SetVisible(true);
       },
       MB_ICONQUESTION, later},
      {"download page",
       [](frmMain1& f) {
         f.CurrentPhase = updater::PhaseInstall;
         f.lvData.SetVisible(false);
         f.picUpdate.SetVisible(true);
       },
       MB_ICONEXCLAMATION, risky},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.page);
    step.enter(w);
    const auto phase = w.CurrentPhase;
    const std::string page = ShownPage();
    asked.clear();
    w.cmdCancel_Click();
    // Exactly one box per click, whatever the page.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Prekini Update?");
    EXPECT_EQ(asked[0].text, step.text);
    EXPECT_EQ(asked[0].Icon(), step.icon);
    EXPECT_EQ(asked[0].Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(asked[0].DefaultButton(), static_cast<UINT>(MB_DEFBUTTON2));
    // A system-modal Yes/No box owned by the wizard, with No as the default button.
    EXPECT_TRUE(asked[0].style & MB_SYSTEMMODAL);
    EXPECT_EQ(asked[0].owner, w.hwnd());
    EXPECT_EQ(ended, 0);
    // Answered No, the click leaves the phase and the shown page as they were.
    EXPECT_EQ(w.CurrentPhase, phase);
    EXPECT_EQ(ShownPage(), page);
  }
  answer = IDYES;
  // Answered Yes, the click ends the program once.
  w.cmdCancel_Click();
  EXPECT_EQ(ended, 1);
}

// Even during an install, WM_CLOSE ends the program without asking, unlike Cancel.
TEST_F(WizardTest, ClosingTheWindowEndsAtOnceWithoutAQuestion) {
  frmMain1& w = Open();
  w.CurrentPhase = updater::PhaseInstall;
  w.picLoading.SetVisible(false);
  w.picUpdate.SetVisible(true);
  SendMessageA(w.hwnd(), WM_CLOSE, 0, 0);  // the unscripted box would fail the test
  EXPECT_EQ(ended, 1);
}

TEST_F(WizardTest, ProgressTextsAndBarByPhase) {
  frmMain1& w = Open();
  w.CurrentPhase = updater::PhaseUpdateList;
  // With nothing received yet, the text says the wizard is still connecting.
  w.DL1_Progress(0, 500, "Id");
  EXPECT_EQ(w.lblInfo[1].Caption(), "Konektujem se na server ..");
  w.DL1_Progress(120, 500, "Id");
  // The list download writes to lblInfo(1). Install downloads write to lblInfo(2), adding the file
  // number and the count of ticked items.
  EXPECT_EQ(w.lblInfo[1].Caption(), "Skidam Updates...\r\nSkinuto: 120 od 500.");
  EXPECT_EQ(w.pbUpdate.Value(), -1);  // the list download never touches the install bar

  w.CurrentPhase = updater::PhaseInstall;
  w.FileNumber = 1;
  w.SelectedCount = 3;
  w.DL1_Progress(0, 500, "Id");
  EXPECT_EQ(w.lblInfo[2].Caption(), "Konektujem se na server ..");
  EXPECT_EQ(w.pbUpdate.Value(), -1);
  w.DL1_Progress(250, 500, "Id");
  // 250 of 500 is 50 percent, as DownloadPercent computes it.
  EXPECT_EQ(w.pbUpdate.Value(), 50);
  EXPECT_EQ(w.lblInfo[2].Caption(), "Skidam Updates... 1 od 3 files.\r\nSkinuto: 250 od 500.");
  w.DL1_Progress(700, 0, "Id");  // no length announced: the bar stays, the text follows
  EXPECT_EQ(w.pbUpdate.Value(), 50);
  EXPECT_EQ(w.lblInfo[2].Caption(), "Skidam Updates... 1 od 3 files.\r\nSkinuto: 700 od 0.");
}

// The second downloader sits on the wizard, faceless, and fetches on its own: the wizard
// takes no notice of it.
TEST_F(WizardTest, SecondDownloaderFetchesWithoutTheWizard) {
  frmMain1& w = Open();
  w.tmrDownloadUpdates.SetEnabled(false);
  // DL2 has a window of its own, a hidden and disabled child of the wizard.
  ASSERT_TRUE(IsWindow(w.DL2.hwnd()));
  EXPECT_NE(w.DL2.hwnd(), w.DL1.hwnd());
  EXPECT_TRUE(IsChild(w.hwnd(), w.DL2.hwnd()));
  EXPECT_FALSE(IsWindowVisible(w.DL2.hwnd()));
  EXPECT_FALSE(IsWindowEnabled(w.DL2.hwnd()));
  RECT face{};
  GetWindowRect(w.DL2.hwnd(), &face);
  EXPECT_EQ(face.right - face.left, 33);  // 495 twips
  EXPECT_EQ(face.bottom - face.top, 33);

  server.Serve(kListPath, kThreeItemList);
  const std::string destination = folder.File("fetched.txt");
  int completed = 0;
  // Only DL2's own Completed is set, so the wizard's handlers never run for this download.
  w.DL2.Completed = [&](int32_t, const std::string&) { ++completed; };
  w.DL2.Download(server.Url(kListPath), destination);
  ASSERT_TRUE(platform::WaitPumpingUntil([&] { return completed == 1; }, 20000));
  EXPECT_EQ(testsupport::ReadFileText(destination), kThreeItemList);
  EXPECT_EQ(w.CurrentPhase, updater::PhaseNone);
  EXPECT_EQ(ShownPage(), "picLoading");
  // No destination was registered with DL1, and the wizard stays on its loading page in PhaseNone.
  EXPECT_TRUE(w.DL1.Destinations().empty());
}

TEST(WaitSeconds, WaitsInRoundsHandlingMessagesAndRefusesTooManyRounds) {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(window);
  MSG msg;
  for (const int16_t none : {int16_t{0}, int16_t{-1}}) {
    SCOPED_TRACE(none);
    PostMessageA(window, WM_NULL, 0, 0);
    // 0 and -1 seconds mean no round at all, so the posted message stays in the queue.
    updater::WaitSeconds(none);  // no round, so the message is still waiting
    EXPECT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  }
  PostMessageA(window, WM_NULL, 0, 0);
  const ULONGLONG start = GetTickCount64();
  // One second is ten rounds, with messages handled between them, so the posted one is gone
  // afterwards.
  updater::WaitSeconds(1);
  // Ten rounds of 100 ms; the tick count may lag a sleep by a little.
  EXPECT_GE(GetTickCount64() - start, 950u);
  EXPECT_FALSE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  // 3,277 seconds are more rounds than 16 bits count, either way.
  EXPECT_THROW(updater::WaitSeconds(3277), std::overflow_error);
  // 3277 seconds make 32770 rounds, above 32767, and -3277 make -32770, below -32768, while 3276
  // seconds would make 32760.
  EXPECT_THROW(updater::WaitSeconds(-3277), std::overflow_error);
  DestroyWindow(window);
}

// Halves go to the even neighbour: 1/8 is 12.5 and gives 12, and 5/8 is 62.5 and gives 62, while
// 3/8 and 7/8 round up to 38 and 88. Results are capped at 100. 2147483647 of 2147483647 gives
// 100, although received times 100 would not fit in 32 bits. A zero or negative total gives no
// percent.
TEST(DownloadPercent, RoundsHalvesToEvenWithoutOverflow) {
  const struct {
    int32_t received, total;
    std::optional<int32_t> percent;
  } cases[] = {
      {15000000, 30000000, 50},
      {1, 8, 12},
      {5, 8, 62},
      {3, 8, 38},
      {7, 8, 88},
      {900, 800, 100},
      {2147483647, 2147483647, 100},
      {2147483647, 1, 100},
      {1, 2147483647, 0},
      {8, 8, 100},
      {0, 8, 0},
      {5, 0, std::nullopt},
      {5, -3, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.received) + " of " + std::to_string(c.total));
    EXPECT_EQ(updater::DownloadPercent(c.received, c.total), c.percent);
  }
}

// With no settings.cfg, both values have defaults. A [Settings] section that follows another
// section still overrides them, and the list's URL is built from the server address and kListPath.
TEST_F(WizardTest, SettingsHaveDefaultsThatTheSettingsFileOverrides) {
  DeleteFileA(folder.File("settings.cfg").c_str());
  const updater::Settings defaults = updater::LoadSettings();
  EXPECT_FALSE(defaults.UpdateServer.empty());
  EXPECT_FALSE(defaults.HomePageUrl.empty());

  testsupport::WriteFileText(
      folder.File("settings.cfg"),
      "[UpdateDate]\r\ndate=1\r\n[Settings]\r\nUpdateServer=updates.example:8080"
      "\r\nHomePageUrl=http://home.example/\r\n");
  const updater::Settings set = updater::LoadSettings();
  EXPECT_EQ(updater::UpdateListUrl(set), "http://updates.example:8080/Updates/updatesarvinel.txt");
  EXPECT_EQ(set.HomePageUrl, "http://home.example/");
}

// The wait animation shows no magenta of its strip on the page's white.
void ExpectOnWhite(const updater::ucFirefoxWait& wait) {
  int magenta = 0;
  for (int y = 0; y < 16; ++y) {
    // Counts pure magenta pixels over 16 by 16, the size the animations have in the window; none
    // may remain.
    for (int x = 0; x < 16; ++x) magenta += GetPixel(wait.SurfaceDC(), x, y) == RGB(255, 0, 255);
  }
  EXPECT_EQ(magenta, 0);
  EXPECT_EQ(GetPixel(wait.SurfaceDC(), 0, 0), RGB(255, 255, 255));
}

TEST_F(WizardTest, PicturesOfThePagesWithTheirBarsWaitAnimationsAndSeparators) {
  frmMain1& w = Open();
  w.tmrDownloadUpdates.SetEnabled(false);
  const auto save = [&](const char* name) {
    const std::string picture = testsupport::ScreenshotPath(name);
    EXPECT_TRUE(testsupport::SaveWindowPicture(w.hwnd(), picture));
  };
  // The test shows the frames and the busy bar itself, three and five ticks on, the bar at 41.
  w.ucFfWait.tmrPlay.SetEnabled(false);
  w.tmrSearchPBAR.SetEnabled(false);
  platform::PumpPendingMessages();
  // Three frames and forty bar ticks; the bar began at 1, so it reads 41.
  for (int tick = 0; tick < 3; ++tick) w.ucFfWait.tmrPlay_Timer();
  for (int tick = 0; tick < 40; ++tick) w.tmrSearchPBAR_Timer();
  EXPECT_EQ(w.pbLoad.Value(), 41);
  ExpectOnWhite(w.ucFfWait);
  save("update-wizard-loading");

  w.CurrentPhase = updater::PhaseInstall;
  w.picLoading.SetVisible(false);
  w.picUpdate.SetVisible(true);
  w.lblUpdateStatus.SetCaption("Skidam odabrane updates Updates...");
  w.FileNumber = 1;
  w.SelectedCount = 2;
  // 350 of 1000 sets the install bar to 35.
  w.DL1_Progress(350, 1000, "Id");
  EXPECT_EQ(w.pbUpdate.Value(), 35);
  // Playing is started and its timer stopped at once, so the five frames come only from the ticks
  // below.
  w.ucFfUpdate.PlayWait();
  w.ucFfUpdate.tmrPlay.SetEnabled(false);
  platform::PumpPendingMessages();
  for (int tick = 0; tick < 5; ++tick) w.ucFfUpdate.tmrPlay_Timer();
  ExpectOnWhite(w.ucFfUpdate);
  save("update-wizard-download");

  w.ShowFinishPage(updater::FinishOutcome::FinishNoUpdates);
  save("update-wizard-finished");
}

// For people to look at; in the window's picture the header's "Kelvato" stands in dark blue,
// and the list shows its three rows with their texts, the first one ticked.
TEST_F(WizardTest, PictureOfTheListPage) {
  frmMain1& w = OpenOnListPage();
  w.lvData.SetChecked(0, true);
  platform::PumpPendingMessages();
  const testsupport::WindowPicture picture(w.hwnd());
  ASSERT_TRUE(picture.Taken());
  const std::string path = testsupport::ScreenshotPath("update-wizard-list");
  ASSERT_TRUE(picture.Save(path));
  // At 15 twips to the pixel, the label at (120, 150) twips, 3255 by 255, is the client rectangle
  // from (8, 10), 217 by 17 pixels, that the next check searches for at least 20 pixels of its
  // colour.
  EXPECT_TRUE(FileExists(path));

  // lblInfo(0) at (120, 150) twips, 3255 x 255, in 0x00800000.
  EXPECT_GE(picture.CountInClient(0x00800000, 8, 10, 8 + 217, 10 + 17), 20);
  // A row's place in the window: its check box from the row's left edge to its text, and its
  // text.
  const HWND list = w.lvData.hWnd();
  // Returns one part of a row's rectangle, mapped from the list's client coordinates into the
  // window's, which CountInClient and ClientPixel use.
  const auto rowPart = [&](int row, int part) {
    RECT r{};
    ListView_GetItemRect(list, row, &r, part);
    MapWindowPoints(list, w.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  std::vector<std::vector<COLORREF>> boxes;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const RECT bounds = rowPart(row, LVIR_BOUNDS);
    const RECT label = rowPart(row, LVIR_LABEL);
    // At least 40 black pixels from the label's left to the row's right edge, where the row's
    // texts are drawn.
    EXPECT_GE(
        picture.CountInClient(RGB(0, 0, 0), label.left, label.top, bounds.right, label.bottom), 40);
    // Collects the pixels between the row's left edge and its label, where the check box is drawn.
    std::vector<COLORREF>& box = boxes.emplace_back();
    for (int y = bounds.top; y < bounds.bottom; ++y) {
      for (int x = bounds.left; x < label.left; ++x) box.push_back(picture.ClientPixel(x, y));
    }
  }
  // Row 0 is ticked and rows 1 and 2 are not, so only the first box differs.
  EXPECT_NE(boxes[0], boxes[1]);
  EXPECT_EQ(boxes[1], boxes[2]);
}

}  // namespace
