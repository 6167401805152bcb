#pragma once
// The update wizard: fetches the update list, offers the updates, installs the ticked ones and
// reports the outcome. Its handlers: the wizard's own in frmMain1.cpp, the reading of the list
// in frmMain1UpdateList.cpp, the installation's in frmMain1Installation.cpp; the items on offer
// and what becomes of each are the Installation's.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Handles.h"
#include "platform/ListView.h"
#include "platform/Timer.h"
#include "update/DL.h"
#include "update/Installation.h"
#include "update/Settings.h"
#include "update/UpdateList.h"
#include "update/XP_ProgressBar.h"
#include "update/ucFirefoxWait.h"
#include "update/ucHorizontal3DLine.h"

namespace updater {

enum WizardPhase : int16_t {
  PhaseNone = 0,  // before the list download starts
  PhaseUpdateList = 1,
  PhaseInstall = 2,
  PhaseFinished = 3,
};

// How the wizard ends on its finish page. An installation says what it did not install: nothing
// when nothing was ticked or every ticked item failed, else the items that failed. A list left by
// an earlier run that cannot be removed ends the run before the list is fetched.
enum class FinishOutcome {
  FinishNoUpdates,
  FinishServerNotFound,
  FinishLeftoverList,
  FinishInstalled,
  FinishSomeNotInstalled,
  FinishNothingChosen,
  FinishNothingInstalled,
};

// The share of a download that has arrived, in whole percent (halves to even, at most 100);
// nothing when the total is unknown (0 or less).
std::optional<int32_t> DownloadPercent(int32_t received, int32_t total);

// Where the update list lands while it is read.
std::string TempListFile();

class frmMain1 : public platform::Form {
 public:
  // `endProgram` ends the program at once; the wizard calls it and expects no return to matter.
  explicit frmMain1(std::function<void()> endProgram);
  ~frmMain1() override;

  // Creates the window and its controls (hidden) and loads it.
  [[nodiscard]] bool Create() { return Load(); }

  // ---- state ----
  WizardPhase CurrentPhase = PhaseNone;
  int32_t MarqueePosition = 0;
  int16_t SelectedCount = 0;
  int16_t FileNumber = 0;
  int16_t RemainingCount = 0;
  int16_t InstalledCount = 0;             // ticked items whose target was replaced in this run
  std::vector<std::string> NotInstalled;  // the names of the ticked items that were not
  bool DownloadBusy = false;
  std::string CurrentLocation;
  std::string CurrentProcessName;
  std::string Tag;  // the process name handed to the process termination
  Settings settings;

  // ---- controls ----
  platform::Shape shpBACK;
  platform::Label lblInfo[4];
  platform::Label lblUpdateStatus;
  platform::Image imgUpdate;
  ucHorizontal3DLine ucHorizontal3DLine1;
  ucHorizontal3DLine ucHorizontal3DLine2;
  platform::PictureBox picLoading;
  platform::ListView lvData;
  platform::PictureBox picUpdate;
  platform::PictureBox picFinished;
  platform::CommandButton cmdBack;
  platform::CommandButton cmdNext;
  platform::CommandButton cmdCancel;
  XP_ProgressBar pbLoad;
  ucFirefoxWait ucFfWait;
  XP_ProgressBar pbUpdate;
  ucFirefoxWait ucFfUpdate;
  platform::Label lblUpdateMessage;
  DL DL1;
  DL DL2;  // a second downloader on the wizard; nothing uses it
  platform::IntervalTimer tmrDownloadUpdates;
  platform::IntervalTimer tmrSearchPBAR;
  platform::IntervalTimer tmrCopyFileandResume;
  platform::IntervalTimer tmrNextUpdate;

  // ---- handlers ----
  void frmMain1_Load();
  void frmMain1_Unload();  // the window is being closed
  void tmrDownloadUpdates_Timer();
  void tmrSearchPBAR_Timer();
  void DL1_Progress(int32_t DownLoadedBytes, int32_t TotalBytes, const std::string& sID);
  void DL1_Completed(int32_t Bytes, const std::string& sID);
  void cmdNext_Click();
  void cmdCancel_Click();
  void tmrCopyFileandResume_Timer();
  void tmrNextUpdate_Timer();

  // Starts the download of the first ticked row (the installation).
  void DownloadUpdates();

  void ShowFinishPage(FinishOutcome outcome);
  // The finish page of an installation, by what it installed and what it did not.
  FinishOutcome InstallOutcome() const;

 protected:
  void CreateControls() override;
  void Form_Load() override { frmMain1_Load(); }
  void Form_Unload(bool& cancel) override;

 private:
  // The stamps that "settings.cfg" held before the list's were stored over them.
  struct StoredStamps {
    std::string stamp;
    std::string expiry;
  };

  void ReadUpdateList();
  // Keeps the list's stamps in "settings.cfg", or puts back the ones they replaced, so that
  // the next run offers the same list again; once per run.
  void SettleStoredStamps(bool keep);
  // The finish page of an installation; the list's stamps are kept only when every ticked item
  // was installed (none ticked counts as done).
  void FinishInstallation();
  // Every way of ending the program; before the finish page the list's stamps are put back,
  // and nothing of an unfinished item stays behind.
  void EndProgram();
  // Shows the items as rows, each row carrying its item's number; returns the items whose rows
  // went in, in order.
  std::vector<UpdateItem> AddOfferedRows(std::vector<UpdateItem> items);
  void EnterChoosing();
  int CheckedRows() const;
  void ItemDownloaded();
  // Ends the running programs of the item's process name; whether it found one.
  bool EndItemPrograms();
  // After a replacement: the wizard has the activation again.
  void TakeActivationBack();
  void ReportItem(const std::string& text);

  std::function<void()> endProgram_;
  platform::OwnedIcon icon_;
  Installation installation_;  // the items on offer, the rows of lvData
  // Until the run's outcome decides on the list's stamps.
  std::optional<StoredStamps> stampsBefore_;
};

}  // namespace updater
