// The wizard's handlers of the installation: one ticked row after another, top to bottom, its
// item downloaded, the programs in its way ended, its target replaced and the next row started,
// until none is ticked. What each item is and what becomes of it is the installation's.
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "update/frmMain1.h"
#include "update/frmProcesses.h"

namespace updater {
namespace {

constexpr char kItemMessageTitle[] = "Kelvato";
constexpr UINT kItemMessageStyle = MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL;

}  // namespace

void frmMain1::DownloadUpdates() {
  for (int row = 0; row < lvData.RowCount() && !DownloadBusy; ++row) {
    if (!lvData.Checked(row)) continue;
    // The row stands for its item; the list's cells are only its picture.
    const int number = lvData.RowNumber(row);
    if (number < 0 || !installation_.Item(static_cast<size_t>(number))) continue;
    platform::PumpPendingMessages();
    const bool downloading = installation_.Begin(static_cast<size_t>(number));
    const UpdateItem& item = installation_.Current();
    ++FileNumber;
    if (downloading) DL1.Download(item.Address, StagedFile(item.Location));
    // All set before the next pumping, in which the download may complete.
    CurrentProcessName = item.ProcessName;
    CurrentLocation = item.Location;
    DownloadBusy = true;
    lvData.SetChecked(row, false);
    // With nothing to wait for, the copy step tells why the item was not installed.
    if (!downloading) tmrCopyFileandResume.SetEnabled(true);
    platform::PumpPendingMessages();
  }
}

// The completion of an item's download. Nothing is ended for a download that will not be
// installed: the file is checked first.
void frmMain1::ItemDownloaded() {
  if (!DownloadBusy) return;
  if (installation_.CheckArrival(settings.UpdatePublicKey) == Arrival::Verified)
    installation_.SetProgramEnded(EndItemPrograms());
  tmrCopyFileandResume.SetEnabled(true);
}

bool frmMain1::EndItemPrograms() {
  Tag = CurrentProcessName;
  // Its load lists, ends and flags, and unloads the window again.
  frmProcesses processes(Tag, lvData.Tag);
  static_cast<void>(processes.Load());
  return processes.FoundProcess();
}

void frmMain1::tmrCopyFileandResume_Timer() {
  // One tick per item, also while this one shows a message.
  tmrCopyFileandResume.SetEnabled(false);
  if (installation_.Arrived() == Arrival::Verified &&
      installation_.Replace(lvData.Tag == kKilledProcessFlag) != Replacement::CopyFailed) {
    ++InstalledCount;
    TakeActivationBack();
  } else {
    NotInstalled.push_back(installation_.Current().Name);
  }
  if (const auto report = installation_.Report()) ReportItem(*report);
  installation_.EndItem();
  DownloadBusy = false;
  RemainingCount = 0;
  tmrNextUpdate.SetEnabled(true);
}

void frmMain1::TakeActivationBack() {
  // Behind an open question the question takes the activation back: it is the wizard's own,
  // and it answers for the window until it is closed.
  const HWND active = GetLastActivePopup(hwnd());
  SetForegroundWindow(active);
  if (active == hwnd()) ::SetFocus(hwnd());
}

void frmMain1::ReportItem(const std::string& text) {
  platform::ShowMessageBox(hwnd(), text, kItemMessageTitle, kItemMessageStyle);
}

void frmMain1::tmrNextUpdate_Timer() {
  // One tick per item, also while the next download starts.
  tmrNextUpdate.SetEnabled(false);
  RemainingCount = static_cast<int16_t>(RemainingCount + CheckedRows());
  if (RemainingCount == 0) {
    CurrentPhase = PhaseFinished;
    DL1_Completed(0, "Id");
  }
  platform::PumpPendingMessages();
  DownloadUpdates();
}

}  // namespace updater
