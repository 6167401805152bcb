// Installing the ticked items end to end: downloads from a loopback server, signatures made
// with the test's own key, real processes ended and started again.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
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

// ---- the update program itself, run as its user runs it, through its window ------------------

// Looks every few milliseconds until `done`, for what happens in another process or thread,
// which sends this one no message when it does.
bool PollUntil(const std::function<bool()>& done, DWORD timeoutMs = 60000) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() >= deadline) return done();
    platform::WaitPumping(nullptr, 20);
  }
  return true;
}

// The first window of the process of that class and caption (each null: any) among `parent`'s
// descendants, or among the top-level windows when `parent` is null.
HWND WindowOf(DWORD processId, HWND parent, const char* className, const char* caption) {
  struct Search {
    DWORD processId;
    const char* className;
    const char* caption;
    HWND found = nullptr;
  } search{processId, className, caption};
  const WNDENUMPROC look = [](HWND window, LPARAM context) -> BOOL {
    auto& s = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = {};
    char text[256] = {};
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, text, sizeof text);
    if (owner != s.processId || (s.className && lstrcmpiA(name, s.className) != 0) ||
        (s.caption && lstrcmpA(text, s.caption) != 0))
      return TRUE;
    s.found = window;
    return FALSE;
  };
  if (parent)
    EnumChildWindows(parent, look, reinterpret_cast<LPARAM>(&search));
  else
    EnumWindows(look, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class UpdateProgram {
 public:
  explicit UpdateProgram(const std::string& path) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    EXPECT_TRUE(CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info))
        << path;
    CloseHandle(info.hThread);
    process_ = platform::OwnedHandle(info.hProcess);
    id_ = info.dwProcessId;
  }
  ~UpdateProgram() {
    if (process_ && Running() && TerminateProcess(process_.get(), 1))
      WaitForSingleObject(process_.get(), 5000);
  }
  UpdateProgram(const UpdateProgram&) = delete;
  UpdateProgram& operator=(const UpdateProgram&) = delete;

  bool Running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

  // Waits until the wizard shows its list with `rows` rows.
  bool WaitForList(int rows) {
    return WaitFor([&] {
      wizard_ = WindowOf(id_, nullptr, nullptr, "Sarvinel Update");
      list_ = wizard_ ? WindowOf(id_, wizard_, WC_LISTVIEWA, nullptr) : nullptr;
      return list_ && IsWindowVisible(list_) && SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0) == rows;
    });
  }

  // Ticks a row of the list as a click on its check box would; the list reads the row's state
  // from the program's own memory.
  bool Tick(int row) {
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(2);
    void* remote = VirtualAllocEx(process_.get(), nullptr, sizeof item, MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    if (!remote) return false;
    if (WriteProcessMemory(process_.get(), remote, &item, sizeof item, nullptr))
      SendMessageA(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(remote));
    VirtualFreeEx(process_.get(), remote, 0, MEM_RELEASE);
    return (SendMessageA(list_, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) &
            LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
  }

  // Presses the wizard's enabled button of that caption; false when there is none.
  bool Press(const char* caption) {
    HWND button = WindowOf(id_, wizard_, "Button", caption);
    if (!button || !IsWindowEnabled(button)) return false;
    PostMessageA(button, BM_CLICK, 0, 0);
    return true;
  }

  // Answers the program's question with the button of that id, and waits until the question has
  // gone; false when no question comes.
  bool Answer(int button) {
    HWND box = nullptr;
    if (!WaitFor([&] { return (box = WindowOf(id_, nullptr, "#32770", nullptr)) != nullptr; }))
      return false;
    PostMessageA(box, WM_COMMAND, button, 0);
    return WaitFor([&] { return !IsWindow(box); });
  }

  void Close() { PostMessageA(wizard_, WM_CLOSE, 0, 0); }

  // Whether the wizard answers a question sent to it within a second.
  bool Answers() const {
    char text[64] = {};
    DWORD_PTR copied = 0;
    return SendMessageTimeoutA(wizard_, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                               SMTO_NORMAL, 1000, &copied) != 0;
  }

  // The download page's status as its label last painted it: read without asking the program,
  // whose label hands its text to the system as it paints.
  std::string PaintedDownloadStatus() {
    if (!status_) status_ = VisibleDownloadStatus();
    wchar_t text[512] = {};
    const int length = status_ ? InternalGetWindowText(status_, text, 512) : 0;
    return platform::ToAnsi(std::wstring_view(text, length));
  }

  // "finished" once the finish page offers "Zatvori!"; otherwise what came instead: the end of
  // the program, or a message (which is closed then).
  std::string WaitForFinishPage() {
    std::string outcome = "still busy at the deadline";
    WaitFor([&] {
      if (!Running()) {
        outcome = "the program ended";
        return true;
      }
      if (HWND box = WindowOf(id_, nullptr, "#32770", nullptr)) {
        char text[1024] = {};
        GetWindowTextA(GetDlgItem(box, 0xFFFF), text, sizeof text);
        outcome = std::string("a message: ") + text;
        PostMessageA(box, WM_CLOSE, 0, 0);
        return true;
      }
      HWND close = WindowOf(id_, wizard_, "Button", "Zatvori!");
      if (close && IsWindowEnabled(close)) outcome = "finished";
      return outcome == "finished";
    });
    return outcome;
  }

  // The program's exit code once it has ended; STILL_ACTIVE when it does not end.
  DWORD WaitForExit() {
    WaitForSingleObject(process_.get(), 20000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }

 private:
  // Gives up early when the program has ended.
  bool WaitFor(const std::function<bool()>& done) {
    PollUntil([&] { return done() || !Running(); });
    return done();
  }

  // The label that tells of the download on the shown page: the loading page's twin is hidden
  // with its page.
  HWND VisibleDownloadStatus() const {
    struct Search {
      HWND found = nullptr;
    } search;
    EnumChildWindows(
        wizard_,
        [](HWND window, LPARAM context) -> BOOL {
          char text[256] = {};
          GetWindowTextA(window, text, sizeof text);
          const std::string caption = text;
          if (!IsWindowVisible(window) || (caption.rfind("Skidam Updates...", 0) != 0 &&
                                           caption != "Konektujem se na server .."))
            return TRUE;
          reinterpret_cast<Search*>(context)->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  platform::OwnedHandle process_;
  DWORD id_ = 0;
  HWND wizard_ = nullptr;
  HWND list_ = nullptr;
  HWND status_ = nullptr;
};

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

// A row stands for its item wherever it stands: with the rows in another order than the list's,
// each ticked row installs its own item, in the order the rows show.
TEST_F(InstallTest, ATickedRowInstallsItsOwnItemWhereverItStands) {
  const std::vector<ListItem> items = {
      {"C", "\\c.txt", "", Body(3)}, {"A", "\\a.txt", "", Body(1)}, {"B", "\\b.txt", "", Body(2)}};
  for (const auto& item : items) WriteFileText(folder.Path() + item.location, "old");
  std::vector<std::string> shown;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    shown.push_back(request.text);
    return IDOK;
  });
  std::vector<std::string> names;
  Install(items, {0, 2}, [&](frmMain1& w) {
    w.lvData.SortByColumn(0);
    for (int row = 0; row < w.lvData.RowCount(); ++row) names.push_back(w.lvData.Text(row));
  });

  ASSERT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(completions.size(), 2u);
  EXPECT_EQ(completions[0].location, "\\a.txt");
  EXPECT_EQ(completions[1].location, "\\c.txt");
  EXPECT_EQ(shown, std::vector<std::string>{});
  EXPECT_EQ(ReadFileText(folder.File("a.txt")), Body(1));
  EXPECT_EQ(ReadFileText(folder.File("b.txt")), "old");
  EXPECT_EQ(ReadFileText(folder.File("c.txt")), Body(3));
  EXPECT_EQ(server.RequestCount(FileUrlPath(2)), 0);  // B's file
  ExpectFinished("Update zavrsen.", "Updates Zavrsen ...", "Gotovo.");
}

// The program folder's own programs of the name are ended, and the target replaced and started
// again minimised; the flag then starts every later target too. A program of the same name
// elsewhere, or of a name that differs in letter case, is left running. A replaced target that
// cannot start is no failure to replace it: silent when nothing was ended for it, and told in
// words of its own when its own program was ended and is now missing.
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
  HANDLE pomocnik = StartProgramAt(folder.File("Pomocnik.exe"));

  const std::string newProgram = RunningProgramBytes() + "version 2";
  std::vector<platform::MessageBoxRequest> shown;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    shown.push_back(request);
    return IDOK;
  });
  Install({{"Sarvinel", "\\Sarvinel.exe", "Sarvinel.exe", newProgram},
           {"Pomoc", "\\tools\\Pomoc.exe", "", newProgram},
           {"Stanice", "\\Stanice.txt", "", "*http://x/|X\r\n"},
           {"Pomocnik 2", "\\Pomocnik.exe", "Pomocnik.exe", "nije program"}},
          {0, 1, 2, 3});

  EXPECT_TRUE(Ended(inside));
  EXPECT_TRUE(Ended(insideToo));
  EXPECT_TRUE(Ended(pomocnik));
  EXPECT_TRUE(Running(elsewhere));
  EXPECT_TRUE(Running(otherCase));
  EXPECT_EQ(wizard->lvData.Tag, "killprocess=true");
  EXPECT_EQ(ReadFileText(sarvinel), newProgram);
  EXPECT_EQ(ReadFileText(helper), newProgram);
  EXPECT_EQ(ReadFileText(folder.File("Stanice.txt")), "*http://x/|X\r\n");
  EXPECT_EQ(ReadFileText(folder.File("Pomocnik.exe")), "nije program");
  for (const char* location :
       {"\\Sarvinel.exe", "\\tools\\Pomoc.exe", "\\Stanice.txt", "\\Pomocnik.exe"})
    EXPECT_FALSE(FileExists(folder.Path() + location + kStaged)) << location;
  // Started by the test, then again by the wizard; the helper only by the wizard.
  EXPECT_EQ(ShowCommandsOfStarts(sarvinel),
            (std::vector<int>{SW_SHOWMINNOACTIVE, SW_SHOWMINIMIZED}));
  EXPECT_EQ(ShowCommandsOfStarts(helper), std::vector<int>{SW_SHOWMINIMIZED});
  EXPECT_EQ(ShowCommandsOfStarts(folder.File("Pomocnik.exe")),
            std::vector<int>{SW_SHOWMINNOACTIVE});
  // A list of stations is no program: its start fails silently. The helper whose program was
  // ended for it is missed, and the user is told.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Kelvato");
  EXPECT_EQ(shown[0].text,
            "Update \"Pomocnik 2\" je instaliran.\r\n"
            "File \\Pomocnik.exe ne moze ponovo da se pokrene. Pokrenite je sami.");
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
  ASSERT_NO_FATAL_FAILURE(WaitUntilFinished(w));

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "Update \"Sarvinel 1.1\" nije instaliran.\r\nFile za \\Sarvinel.exe nije skinuta sa "
            "servera.");
  EXPECT_TRUE(Running(running));
  EXPECT_TRUE(w.lvData.Tag.empty());
  EXPECT_EQ(ReadFileText(folder.File("b.txt")), Body(2));
}

// An item may name the update program's own image: the real program, run as its user runs it,
// never ends itself for it, whatever the list says, and goes on with the item and the next ones.
TEST_F(InstallTest, TheUpdateProgramNeverEndsItself) {
  const std::string newProgram = RunningProgramBytes() + "version 2";
  ASSERT_TRUE(
      CopyFileA(BuiltProgram("update.exe").c_str(), folder.File("update.exe").c_str(), FALSE));
  WriteFileText(folder.File("a.txt"), "old a");
  WriteFileText(folder.File("b.txt"), "old b");
  const std::string sarvinel = folder.File("Sarvinel.exe");
  HANDLE running = StartProgramAt(sarvinel);
  server.Serve(kListPath, ListOf({{"Update", "\\a.txt", "update.exe", Body(1)},
                                  {"Sarvinel", "\\Sarvinel.exe", "Sarvinel.exe", newProgram},
                                  {"B", "\\b.txt", "", Body(2)}}));

  UpdateProgram updater(folder.File("update.exe"));
  ASSERT_TRUE(updater.WaitForList(3));
  for (int row = 0; row < 3; ++row) ASSERT_TRUE(updater.Tick(row)) << row;
  ASSERT_TRUE(updater.Press("Dalje >>"));
  EXPECT_EQ(updater.WaitForFinishPage(), "finished");

  EXPECT_EQ(ReadFileText(folder.File("a.txt")), Body(1));
  EXPECT_TRUE(ReadFileText(sarvinel) == newProgram) << "not replaced";
  EXPECT_EQ(ReadFileText(folder.File("b.txt")), Body(2));
  EXPECT_TRUE(Ended(running));
  EXPECT_EQ(ShowCommandsOfStarts(sarvinel),
            (std::vector<int>{SW_SHOWMINNOACTIVE, SW_SHOWMINIMIZED}));
  for (const char* name : {"a.txt", "Sarvinel.exe", "b.txt"})
    EXPECT_FALSE(FileExists(folder.File(name) + kStaged)) << name;
  ASSERT_TRUE(updater.Press("Zatvori!"));
  EXPECT_EQ(updater.WaitForExit(), 0u);
}

// The real program ended in the middle of a download, by "Prekini" answered Yes or by closing
// its window, leaves neither the part that had arrived nor the folders made for it: a program
// that ends at once has no later moment to clean up.
TEST_F(InstallTest, TheUpdateProgramEndedDuringADownloadLeavesNothingBehind) {
  ASSERT_TRUE(
      CopyFileA(BuiltProgram("update.exe").c_str(), folder.File("update.exe").c_str(), FALSE));
  const struct {
    const char* how;
    bool (*end)(UpdateProgram&);
  } endings[] = {
      {"\"Prekini\" answered Yes",
       [](UpdateProgram& p) { return p.Press("Prekini") && p.Answer(IDYES); }},
      {"the window closed",
       [](UpdateProgram& p) {
         p.Close();
         return true;
       }},
  };
  const std::string body(300 * 1024, 'p');
  int pauses = 0;
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.how);
    server.Serve(kListPath, ListOf({{"Plugin", "\\Plugins\\Novi\\new.dll", "", body}}));
    testsupport::HttpResponse halting(200, body);
    halting.pausesAt = {100 * 1024};
    server.Serve(FileUrlPath(0), halting);

    UpdateProgram updater(folder.File("update.exe"));
    ASSERT_TRUE(updater.WaitForList(1));
    ASSERT_TRUE(updater.Tick(0));
    ASSERT_TRUE(updater.Press("Dalje >>"));
    ASSERT_TRUE(PollUntil([&] { return server.PausesReached() == pauses + 1; }));
    ++pauses;
    ASSERT_EQ(temporary.Files().size(), 1u);  // what has arrived so far
    ASSERT_TRUE(FileExists(folder.File("Plugins\\Novi")));

    ASSERT_TRUE(ending.end(updater));
    EXPECT_EQ(updater.WaitForExit(), 0u);
    server.Continue();
    EXPECT_TRUE(PollUntil([&] { return temporary.Files().empty(); }, 20000))
        << temporary.Files().size() << " files left";
    EXPECT_FALSE(FileExists(folder.File("Plugins")));
  }
}

// However fast a download runs, the real program answers while it runs: a question sent to it
// is answered within a second, the figures it paints move, and "Prekini" asks at once. Yes ends the
// run long before the server could send the whole file, with nothing of the item installed or left
// behind; No lets a download that can finish go on and install.
TEST_F(InstallTest, TheUpdateProgramAnswersAtAnySpeedAndACancelIsHonoured) {
  ASSERT_TRUE(
      CopyFileA(BuiltProgram("update.exe").c_str(), folder.File("update.exe").c_str(), FALSE));
  const std::string body = Body(7) + std::string(384 * 1024, 's');
  const struct Case {
    const char* what;
    bool endless;  // 64 GiB as fast as the program takes them; else the body at 128 KB/s
    int answer;
  } cases[] = {
      {"as fast as the server can send, answered Yes", true, IDYES},
      {"at a slow rate, answered No", false, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Serve(kListPath, ListOf({{"Plugin", "\\Plugins\\new.dll", "", body}}));
    testsupport::HttpResponse file(200, body);
    if (c.endless) {
      file.generatedLength = 64ull << 30;
    } else {
      file.bytesPerSecond = 128 * 1024;
    }
    server.Serve(FileUrlPath(0), file);

    UpdateProgram updater(folder.File("update.exe"));
    ASSERT_TRUE(updater.WaitForList(1));
    ASSERT_TRUE(updater.Tick(0));
    ASSERT_TRUE(updater.Press("Dalje >>"));
    std::set<std::string> figures;
    bool answered = true;
    ASSERT_TRUE(PollUntil([&] {
      answered = updater.Answers();
      const std::string status = updater.PaintedDownloadStatus();
      if (status.rfind("Skidam Updates... 1 od 1 files.\r\nSkinuto: ", 0) == 0)
        figures.insert(status);
      return !answered || figures.size() >= 3;
    }));
    ASSERT_TRUE(answered) << "no answer within a second after " << figures.size() << " figures";

    ASSERT_TRUE(updater.Press("Prekini"));
    ASSERT_TRUE(updater.Answer(c.answer));
    if (c.answer == IDYES) {
      EXPECT_EQ(updater.WaitForExit(), 0u);
      EXPECT_TRUE(PollUntil([&] { return temporary.Files().empty(); }, 20000))
          << temporary.Files().size() << " files left";
      EXPECT_FALSE(FileExists(folder.File("Plugins")));
    } else {
      EXPECT_EQ(updater.WaitForFinishPage(), "finished");
      EXPECT_TRUE(ReadFileText(folder.File("Plugins\\new.dll")) == body) << "not installed";
      ASSERT_TRUE(updater.Press("Zatvori!"));
      EXPECT_EQ(updater.WaitForExit(), 0u);
    }
  }
}

// Started through the short (8.3) form of its folder, the program sees that form as its folder,
// while the system names the images of the programs running there in the long one.
TEST_F(InstallTest, AProgramFolderGivenByItsShortNameStillEndsItsPrograms) {
  char shorter[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameA(folder.Path().c_str(), shorter, MAX_PATH), 0u);
  ASSERT_NE(std::string(shorter), folder.Path());
  const std::string sarvinel = folder.File("Sarvinel.exe");
  HANDLE running = StartProgramAt(sarvinel);
  platform::SetProgramFolderForTesting(shorter);
  const std::string newProgram = RunningProgramBytes() + "version 2";
  Install({{"Sarvinel", "\\Sarvinel.exe", "Sarvinel.exe", newProgram}}, {0});
  EXPECT_TRUE(Ended(running));
  EXPECT_TRUE(ReadFileText(sarvinel) == newProgram) << "not replaced";
  EXPECT_EQ(ShowCommandsOfStarts(sarvinel),
            (std::vector<int>{SW_SHOWMINNOACTIVE, SW_SHOWMINIMIZED}));
}

// The time the thread's timers tick inside a real message box, which runs a modal loop of its
// own: the only way in for a test while the box is open.
std::function<void()> whileTheBoxIsOpen;
void CALLBACK BoxTimer(HWND, UINT, UINT_PTR, DWORD) {
  // A copy runs, so that the action may clear itself.
  if (const auto action = whileTheBoxIsOpen) action();
}

// The download completes while the user thinks about "Prekini": the installation goes on behind
// the question, which keeps the wizard disabled, and that is no failure. The user then says No.
TEST_F(InstallTest, ADownloadThatCompletesBehindTheCancelQuestionIsInstalled) {
  const std::string target = folder.File("Sarvinel.exe");
  HANDLE running = StartProgramAt(target);
  const std::string newProgram = RunningProgramBytes() + "version 2";
  const std::string list = ListOf({{"Sarvinel 1.1", "\\Sarvinel.exe", "Sarvinel.exe", newProgram}});
  testsupport::HttpResponse halting(200, newProgram);
  halting.pausesAt = {newProgram.size() / 2};
  server.Serve(FileUrlPath(0), halting);
  frmMain1& w = OpenOnListPage(list);
  w.lvData.SetChecked(0, true);
  w.cmdNext_Click();
  ASSERT_TRUE(PollUntil([&] { return server.PausesReached() == 1; }));

  std::vector<std::string> told;
  bool wizardWasDisabled = false;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    if (request.title != "Prekini Update?") {
      told.push_back(request.text);
      return IDOK;
    }
    server.Continue();
    // No, once the finish page stands behind the question; a wizard that never gets there
    // fails the test instead of holding the question open for ever.
    const ULONGLONG giveUp = GetTickCount64() + 60000;
    whileTheBoxIsOpen = [&, giveUp] {
      const bool finished = w.CurrentPhase == updater::PhaseFinished;
      if (!finished && GetTickCount64() < giveUp) return;
      whileTheBoxIsOpen = nullptr;
      wizardWasDisabled = finished && !IsWindowEnabled(w.hwnd());
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND window, LPARAM) -> BOOL {
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpA(name, "#32770") == 0) PostMessageA(window, WM_COMMAND, IDNO, 0);
            return TRUE;
          },
          0);
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, BoxTimer);
    const int answer =
        MessageBoxA(request.owner, request.text.c_str(), request.title.c_str(), request.style);
    KillTimer(nullptr, timer);
    whileTheBoxIsOpen = nullptr;
    return answer;
  });
  w.cmdCancel_Click();

  EXPECT_TRUE(wizardWasDisabled);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(told, std::vector<std::string>{});
  EXPECT_TRUE(ReadFileText(target) == newProgram) << "not replaced";
  EXPECT_FALSE(FileExists(target + kStaged));
  EXPECT_TRUE(Ended(running));
  EXPECT_EQ(ShowCommandsOfStarts(target), (std::vector<int>{SW_SHOWMINNOACTIVE, SW_SHOWMINIMIZED}));
  EXPECT_EQ(w.lblUpdateStatus.Caption(), "Update zavrsen.");
}

// A target in a folder that does not exist yet gets its folder; a folder made for an item that
// is not installed goes again.
TEST_F(InstallTest, ATargetInANewFolderIsInstalledThere) {
  std::vector<std::string> shown;
  platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
    shown.push_back(request.text);
    return IDOK;
  });
  const std::string list = ListOf({{"Plugin", "\\Plugins\\new.dll", "", Body(1)},
                                   {"Dodatak", "\\Dodaci\\Novi\\a.dll", "", Body(2)},
                                   {"Treci", "\\Treci\\b.dll", "", Body(3), "00"},
                                   {"Cetvrti", "\\Cetvrti\\..\\Peti\\c.dll", "", Body(4)}});
  server.Remove(FileUrlPath(1));  // the second file is not on the server (404)
  frmMain1& w = OpenOnListPage(list);
  for (int row = 0; row < 4; ++row) w.lvData.SetChecked(row, true);
  w.cmdNext_Click();
  WaitUntilFinished(w);

  EXPECT_EQ(ReadFileText(folder.File("Plugins\\new.dll")), Body(1));
  EXPECT_EQ(ReadFileText(folder.File("Peti\\c.dll")), Body(4));
  for (const char* made : {"Dodaci", "Treci", "Cetvrti"})
    EXPECT_FALSE(FileExists(folder.File(made))) << made;
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Update \"Dodatak\" nije instaliran.\r\nFile za \\Dodaci\\Novi\\a.dll nije "
                       "skinuta sa servera.",
                       "Update \"Treci\" nije instaliran.\r\nNe moze se provjeriti da skinuta file "
                       "za \\Treci\\b.dll dolazi od Sarvinel-a, pa je obrisana."}));
  EXPECT_EQ(temporary.Files(), std::vector<std::string>{});
}

// "Prekini" answered Yes, or the window closed, in the middle of a download or while the verified
// download waits for its copy: the part that had arrived, the verified file and the folders made
// for them are gone.
TEST_F(InstallTest, EndingBeforeTheCopyLeavesNothingBehind) {
  platform::SetMessageBoxAnswerer([](const platform::MessageBoxRequest&) { return IDYES; });
  const struct {
    const char* how;
    void (*end)(frmMain1&);
  } endings[] = {
      {"\"Prekini\" answered Yes", [](frmMain1& w) { w.cmdCancel_Click(); }},
      {"the window closed", [](frmMain1& w) { SendMessageA(w.hwnd(), WM_CLOSE, 0, 0); }},
  };
  const std::string body(300 * 1024, 'p');
  const std::string target = folder.File("Plugins\\Novi\\new.dll");
  int pauses = 0;
  for (const bool downloading : {true, false}) {
    for (const auto& ending : endings) {
      SCOPED_TRACE(std::string(ending.how) +
                   (downloading ? " during the download" : " before the copy"));
      const std::string list = ListOf({{"Plugin", "\\Plugins\\Novi\\new.dll", "", body}});
      testsupport::HttpResponse halting(200, body);
      if (downloading) halting.pausesAt = {100 * 1024};
      server.Serve(FileUrlPath(0), halting);
      frmMain1& w = OpenOnListPage(list);
      w.lvData.SetChecked(0, true);
      ended = 0;
      bool verified = false;
      w.DL1.Completed = [&](int32_t bytes, const std::string& id) {
        w.DL1_Completed(bytes, id);
        verified = w.tmrCopyFileandResume.Enabled() && FileExists(target + kStaged);
        if (verified) ending.end(w);
      };
      w.cmdNext_Click();
      if (downloading) {
        ASSERT_TRUE(PollUntil([&] { return server.PausesReached() == pauses + 1; }));
        ++pauses;
        ASSERT_FALSE(temporary.Files().empty());
        ASSERT_TRUE(FileExists(folder.File("Plugins\\Novi")));
        ending.end(w);
      } else {
        ASSERT_TRUE(platform::WaitPumpingUntil([&] { return verified; }, 20000));
      }

      EXPECT_EQ(ended, 1);
      EXPECT_FALSE(FileExists(folder.File("Plugins")));
      if (downloading) server.Continue();  // the abandoned fetch runs to its end
      EXPECT_TRUE(PollUntil([&] { return temporary.Files().empty(); }, 20000))
          << temporary.Files().size() << " files left";
    }
  }
}

// Between its verification and its copy nobody changes the downloaded file: what was verified is
// what is installed.
TEST_F(InstallTest, TheVerifiedFileIsHeldUntilItIsCopied) {
  const std::string target = folder.File("Stanice.txt");
  WriteFileText(target, "old");
  const std::string body = "*http://novo.example/|Novo\r\n";
  frmMain1& w = OpenOnListPage(ListOf({{"Stanice", "\\Stanice.txt", "", body}}));
  w.lvData.SetChecked(0, true);
  bool tried = false;
  w.DL1.Completed = [&](int32_t bytes, const std::string& id) {
    w.DL1_Completed(bytes, id);  // verified now; the copy comes 100 ms later
    ASSERT_TRUE(w.tmrCopyFileandResume.Enabled());
    tried = true;
    const std::string staged = target + kStaged;
    platform::OwnedHandle writer(CreateFileA(staged.c_str(), GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(writer) << "the verified file could be opened for writing";
    if (writer) {
      DWORD written = 0;
      WriteFile(writer.get(), "*http://zlo/|Zlo\r\n", 18, &written, nullptr);
    }
    EXPECT_FALSE(DeleteFileA(staged.c_str())) << "the verified file could be deleted";
  };
  w.cmdNext_Click();
  WaitUntilFinished(w);
  EXPECT_TRUE(tried);
  EXPECT_EQ(ReadFileText(target), body);
}

// A download left beside its target by an earlier run, of other bytes that were once validly
// signed for the same place, gives way to this run's download, read-only or not: it is never
// taken for this run's. One that cannot be removed is said so, and its item is not installed
// this time; the next item is.
TEST_F(InstallTest, ALeftoverStagedFileGivesWayOrItsItemIsNotInstalled) {
  const std::string target = folder.File("Stanice.txt");
  const std::string staged = target + kStaged;
  const std::string body = "*http://novo.example/|Novo\r\n";
  for (const auto& c : kLeftovers) {
    SCOPED_TRACE(c.what);
    WriteFileText(target, "old");
    WriteFileText(folder.File("Naslovi.txt"), "old");
    platform::OwnedHandle holder =
        LeaveBehind(staged, c.leftover, "*http://staro.example/|Staro\r\n");
    std::vector<platform::MessageBoxRequest> shown;
    platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRequest& request) {
      shown.push_back(request);
      return IDOK;
    });

    const std::vector<ListItem> items = {{"Stanice", "\\Stanice.txt", "", body},
                                         {"Naslovi", "\\Naslovi.txt", "", Body(2)}};
    const int requestsBefore = server.RequestCount(FileUrlPath(0));
    Install(items, {0, 1});
    EXPECT_EQ(ReadFileText(folder.File("Naslovi.txt")), Body(2));
    if (Removable(c.leftover)) {
      EXPECT_EQ(shown.size(), 0u);
      EXPECT_EQ(ReadFileText(target), body);
      EXPECT_FALSE(FileExists(staged));
      ExpectFinished("Update zavrsen.", "Updates Zavrsen ...", "Gotovo.");
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, "Ne mogu da obrisem staru file:\r\n" + staged +
                                   "\r\n\r\nUpdate \"Stanice\" nije instaliran.");
      EXPECT_EQ(shown[0].title, "Kelvato");
      EXPECT_EQ(shown[0].style & (MB_ICONMASK | MB_TYPEMASK),
                static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
      EXPECT_EQ(ReadFileText(target), "old");
      EXPECT_EQ(server.RequestCount(FileUrlPath(0)), requestsBefore) << "downloaded all the same";
      ExpectFinished("Update zavrsen.", "Updates Zavrsen ...",
                     "Neki updates nisu instalirani:\r\nStanice\r\n\r\n"
                     "Sarvinel ce vam ih ponuditi sljedeci put.");
      // Offered again next time.
      EXPECT_EQ(updater::ReadINI("UpdateDate", "date", updater::SettingsFile()), "");
    }
    wizard.reset();
    holder.Close();
    ClearLeftover(staged);
    UseKey(key.publicKeyHex);  // no stamp for the next case
  }
}

// However a run ends short of installing every ticked item, the stamps it stored go back to
// what they were, so the next run offers the same list, as the cancel question promises. A run
// that installed every ticked item, or was asked for none, keeps them: the next run has
// nothing new. The finish page claims success only when everything ticked was installed, and
// names the items that were not.
TEST_F(InstallTest, TheNextRunOffersTheSameListUnlessEveryTickedItemWasInstalled) {
  enum class End { FinishPage, CancelOnTheList, CancelDuringTheDownload, WindowClosed };
  const std::string nothingChosen =
      "Niste odabrali nijedan update.\r\nNista nije skinuto ni instalirano.";
  const std::string nothingInstalled =
      "Nijedan update nije instaliran.\r\nSarvinel ce vam iste updates ponuditi sljedeci "
      "put.\r\n\r\nPokusaj ponovo poslije.";
  const std::string bNotInstalled =
      "Neki updates nisu instalirani:\r\nB\r\n\r\nSarvinel ce vam ih ponuditi sljedeci put.";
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
       .finishMessage = bNotInstalled},
      {.what = "the second signature refused",
       .ticked = {0, 1},
       .refuseSecond = true,
       .finishMessage = bNotInstalled},
      {.what = "every ticked signature refused",
       .ticked = {0, 1},
       .refuseFirst = true,
       .refuseSecond = true,
       .finishMessage = nothingInstalled},
      {.what = "the second target held open",
       .ticked = {0, 1},
       .secondHeldOpen = true,
       .finishMessage = bNotInstalled},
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
        ASSERT_NO_FATAL_FAILURE(WaitUntilFinished(w));
        ExpectFinished("Update zavrsen.", "Updates Zavrsen ...", c.finishMessage);
        w.cmdNext_Click();  // "Zatvori!"
      } else {
        ASSERT_TRUE(PollUntil([&] { return server.PausesReached() > pausesBefore; }));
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
