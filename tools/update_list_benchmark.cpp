// Measures the update wizard with a long update list: the list comes from a loopback server,
// and the program reports how long it took from the end of the download to the list shown, and
// the longest time the window took meanwhile to answer a message sent from another thread.
//
//   xvfb-run -a build/wine-run build/bin/update_list_benchmark.exe [items, 32767 unless given]
//
// Uses the build's Wine prefix (made by ./dev test).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TempFolder.h"
#include "update/frmMain1.h"

namespace {

std::string ListOf(int items) {
  std::string names = "[UpdateNAME]\r\n", descriptions = "[UpdateDESCRIPTION]\r\n",
              locations = "[UpdateLOCATION]\r\n", addresses = "[UpdateADDRESS]\r\n";
  for (int i = 1; i <= items; ++i) {
    const std::string key = "C:" + std::to_string(i) + "=";
    names += key + "Item " + std::to_string(i) + "\r\n";
    descriptions += key + "The description of item " + std::to_string(i) + "\r\n";
    locations += key + "\\files\\f" + std::to_string(i) + ".dat\r\n";
    addresses += key + "http://updates.example/f" + std::to_string(i) + "\r\n";
  }
  return "[List]\r\nCount=" + std::to_string(items) + "\r\n[UpdateDate]\r\ndate=bench\r\n" + names +
         descriptions + locations + addresses;
}

}  // namespace

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 32767;
  testsupport::TempFolder folder;
  platform::SetProgramFolderForTesting(folder.Path());
  testsupport::HttpServer server;
  testsupport::WriteFileText(folder.File("settings.cfg"),
                             "[Settings]\r\nUpdateServer=" + server.HostAndPort() + "\r\n");
  const std::string list = ListOf(items);
  server.Serve("/Updates/updatesarvinel.txt", list);

  updater::frmMain1 wizard([] {});
  if (!wizard.Create()) return 1;
  wizard.Show();
  const HWND window = wizard.hwnd();

  std::atomic<bool> loading{false}, done{false};
  std::atomic<ULONGLONG> longestAnswer{0};
  std::thread prober([&] {
    while (!done) {
      if (!loading) {
        Sleep(1);
        continue;
      }
      const ULONGLONG asked = GetTickCount64();
      DWORD_PTR result = 0;
      SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
      longestAnswer = std::max<ULONGLONG>(longestAnswer, GetTickCount64() - asked);
      Sleep(5);
    }
  });

  ULONGLONG completed = 0, shown = 0;
  wizard.DL1.Completed = [&](int32_t bytes, const std::string& id) {
    completed = GetTickCount64();
    loading = true;
    wizard.DL1_Completed(bytes, id);
    loading = false;
    shown = GetTickCount64();
  };
  wizard.tmrDownloadUpdates.SetEnabled(false);
  wizard.tmrDownloadUpdates_Timer();
  platform::WaitPumpingUntil([&] { return shown != 0; }, 600000);
  done = true;
  prober.join();

  std::printf("items offered: %d of %d (list %zu bytes)\n", wizard.lvData.RowCount(), items,
              list.size());
  std::printf("from the end of the download to the list shown: %llu ms\n", shown - completed);
  std::printf("longest wait for the window to answer meanwhile: %llu ms\n",
              static_cast<unsigned long long>(longestAnswer));
  platform::SetProgramFolderForTesting("");
  return wizard.lvData.RowCount() == items ? 0 : 1;
}
