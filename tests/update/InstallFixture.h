#pragma once
// The wizard installing items from a loopback server: a key pair made for the test, a list
// built from items whose files are signed with it, and copies of a small running program that
// stand in for the programs of the program folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "platform/MessagePump.h"
#include "platform/Programs.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"
#include "tests/update/OwnTemporaryFolder.h"
#include "tests/update/WizardFixture.h"
#include "tools/UpdateSigning.h"

struct ListItem {
  std::string name;
  std::string location;
  std::string processName;
  std::string body;  // what the server sends for the item's file
  // The signature line's value; unset: a correct one, made with the test's key.
  const char* signature = nullptr;
};

// How each item's download completed, in order.
struct Completion {
  std::string location;
  std::vector<bool> ticked;  // every row's check box at that moment
  int16_t fileNumber;
};

class InstallFixture : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    const auto made = signing::MakeKey();
    ASSERT_TRUE(made);
    key = *made;
    UseKey(key.publicKeyHex);
  }

  void TearDown() override {
    for (const auto& path : startedPaths) EndLoggedStarts(path);
    // Gone before their folders are removed.
    for (const auto& process : started)
      if (TerminateProcess(process.get(), 0)) WaitForSingleObject(process.get(), 5000);
    WizardFixture::TearDown();
  }

  // settings.cfg with the server and this public key; empty: no key at all.
  void UseKey(const std::string& publicKeyHex) {
    PointAt(server.HostAndPort(),
            publicKeyHex.empty() ? "" : "UpdatePublicKey=" + publicKeyHex + "\r\n");
  }

  static std::string FileUrlPath(size_t i) { return "/files/" + std::to_string(i + 1); }

  // The signature of `body` for `location` with the test's key.
  std::string Sign(const std::string& body, const std::string& location) {
    const std::string path = scratch.File("to-sign");
    testsupport::WriteFileText(path, body);
    const auto signature = signing::SignFile(key.privateKeyText, path, location);
    EXPECT_TRUE(signature);
    return signature.value_or("");
  }

  // Serves the items' files and returns the list that offers them; a new stamp every time.
  std::string ListOf(const std::vector<ListItem>& items) {
    std::string names, locations, addresses, processes, signatures;
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string key = "C:" + std::to_string(i + 1) + "=";
      const ListItem& item = items[i];
      server.Serve(FileUrlPath(i), item.body);
      names += key + item.name + "\r\n";
      locations += key + item.location + "\r\n";
      addresses += key + server.Url(FileUrlPath(i)) + "\r\n";
      processes += key + item.processName + "\r\n";
      signatures +=
          key + (item.signature ? item.signature : Sign(item.body, item.location)) + "\r\n";
    }
    static int stamp = 0;
    return "[List]\r\nCount=" + std::to_string(items.size()) +
           "\r\n[UpdateDate]\r\ndate=" + std::to_string(++stamp) + "\r\n[UpdateNAME]\r\n" + names +
           "[UpdateLOCATION]\r\n" + locations + "[UpdateADDRESS]\r\n" + addresses +
           "[ProcessName]\r\n" + processes + "[UpdateSIGNATURE]\r\n" + signatures +
           "[UpdateMessage]\r\nMessage=Gotovo.\r\n";
  }

  // Offers `items`, ticks the rows given, presses "Dalje >>" and waits for the finish page.
  // The completions of the items' downloads are recorded. However the items ended, none of
  // their downloads is left in the temporary folder. `arrange` is done to the list page before
  // the rows are ticked.
  void Install(const std::vector<ListItem>& items, const std::vector<int>& tickedRows,
               const std::function<void(frmMain1&)>& arrange = nullptr) {
    frmMain1& w = OpenOnListPage(ListOf(items));
    if (arrange) arrange(w);
    for (const int row : tickedRows) w.lvData.SetChecked(row, true);
    w.DL1.Completed = [this, &w](int32_t bytes, const std::string& id) {
      std::vector<bool> ticked;
      for (int row = 0; row < w.lvData.RowCount(); ++row) ticked.push_back(w.lvData.Checked(row));
      completions.push_back({w.CurrentLocation, ticked, w.FileNumber});
      w.DL1_Completed(bytes, id);
    };
    w.cmdNext_Click();
    WaitUntilFinished(w);
    EXPECT_EQ(temporary.Files(), std::vector<std::string>{});
  }

  static void WaitUntilFinished(frmMain1& w) {
    ASSERT_TRUE(platform::WaitPumpingUntil(
        [&] { return w.CurrentPhase == updater::PhaseFinished && !w.tmrNextUpdate.Enabled(); },
        60000));
  }

  // A copy of the small running program at `path`, started without taking the activation.
  HANDLE StartProgramAt(const std::string& path) {
    EXPECT_TRUE(CopyFileA(RunningProgram().c_str(), path.c_str(), FALSE)) << path;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION info{};
    EXPECT_TRUE(CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info))
        << path;
    CloseHandle(info.hThread);
    started.emplace_back(info.hProcess);
    startedPaths.push_back(path);
    WaitForInputIdle(info.hProcess, 20000);
    return info.hProcess;
  }

  static bool Running(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }
  static bool Ended(HANDLE process) { return WaitForSingleObject(process, 20000) == WAIT_OBJECT_0; }

  // The show commands of every start of the program at `path`, oldest first.
  static std::vector<int> ShowCommandsOfStarts(const std::string& path) {
    std::vector<int> shows;
    for (const auto& [id, show] : Starts(path)) shows.push_back(show);
    return shows;
  }

  // A program built beside the tests.
  static std::string BuiltProgram(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\')) + "\\" + name;
  }
  static std::string RunningProgram() { return BuiltProgram("running_program.exe"); }
  static std::string RunningProgramBytes() { return testsupport::ReadFileText(RunningProgram()); }

  signing::NewKey key;
  testsupport::TempFolder scratch;  // outside the program folder
  OwnTemporaryFolder temporary;     // where the downloads are made
  std::vector<Completion> completions;
  // The programs whose logged starts are ended when the test ends.
  std::vector<std::string> startedPaths;

 private:
  static std::vector<std::pair<DWORD, int>> Starts(const std::string& path) {
    std::vector<std::pair<DWORD, int>> starts;
    const std::string log = testsupport::ReadFileText(path + ".starts");
    size_t at = 0;
    while (at < log.size()) {
      const size_t end = log.find("\r\n", at);
      const std::string line = log.substr(at, end - at);
      const size_t space = line.find(' ');
      if (space != std::string::npos)
        starts.emplace_back(std::stoul(line.substr(0, space)), std::stoi(line.substr(space + 1)));
      at = end == std::string::npos ? log.size() : end + 2;
    }
    return starts;
  }

  // Every process still running that the program at `path` logged, those the wizard started
  // included; an id that another program has taken since is left alone.
  static void EndLoggedStarts(const std::string& path) {
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    for (const auto& [id, show] : Starts(path)) {
      platform::OwnedHandle process(OpenProcess(
          PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
      if (process && platform::ProcessImageLiesInside(process.get(), folder) &&
          TerminateProcess(process.get(), 0))
        WaitForSingleObject(process.get(), 5000);
    }
  }

  std::vector<platform::OwnedHandle> started;
};
