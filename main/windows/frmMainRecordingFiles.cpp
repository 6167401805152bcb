// The recording files of a session: audio is collected and written to the open file, a file is
// opened per title or one per session, a file marked for discard is deleted when it is closed,
// and the player is pointed at the file once it is long enough.
#include <windows.h>

#include "main/capture/RecordingFiles.h"
#include "main/capture/TitleFilter.h"
#include "main/windows/frmMain.h"
#include "main/windows/frmMainDesign.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/Text.h"

namespace sarvinel {
namespace {

constexpr char kOnline[] = "Online";
constexpr char kOffline[] = "Offline";
constexpr char kPlaybackStarting[] = "Momenat...";
// The single file refuses the audio: the text before its path, and the one after it.
constexpr char kCannotWrite[] = "Ne mogu da upisem snimak u file";
constexpr char kRecordingStopped[] = "Snimanje je zaustavljeno.";
constexpr char kReplaceQuestionEnd[] =
    "se vec nalazi na vasem racunaru. ZZelis da zamijenis sa novom?";
using frmMainDesign::kProductName;
constexpr wchar_t kBalloonTitle[] = L"Presnimavam";
// An information icon, without the system's sound.
constexpr int32_t kTitleBalloonStyle = 17;
constexpr int32_t kTitleBalloonTimeoutMs = 2000;
// lbDiscard's colour after a discarded file was deleted.
constexpr platform::Color kDiscardedColor = 0x000000FF;

int32_t Added(int32_t count, size_t amount) {
  return static_cast<int32_t>(static_cast<uint32_t>(count) + static_cast<uint32_t>(amount));
}

int32_t Wrapped(size_t amount) { return static_cast<int32_t>(static_cast<uint32_t>(amount)); }

int32_t Subtracted(int32_t count, int32_t amount) {
  return static_cast<int32_t>(static_cast<uint32_t>(count) - static_cast<uint32_t>(amount));
}

}  // namespace

void frmMain::WriteStreamData(const std::string& data, bool flush) {
  if (session.recordingFile != 0) {
    size_t lost = 0;
    if (recording_.Collect(data, flush, pieceArrivedAt_.value_or(tickCount_()))) {
      lbWriting.SetVisible(true);
      Label15.SetCaption(kOnline);
      tmrOff.SetEnabled(true);
      const RecordingWriter::Outcome outcome = recording_.WriteOut();
      if (outcome.written > 0) {
        session.fileWrites = Added(session.fileWrites, 1);
        session.sessionWrites = Added(session.sessionWrites, 1);
        session.fileBytes = Added(session.fileBytes, outcome.written);
      }
      lost = outcome.lost;
      if (lost == 0) {
        // Only a title's own file can be discarded.
        const bool separateFiles = optSeparateFiles.Value();
        ckKill.SetEnabled(separateFiles);
        mnuKill.SetVisible(separateFiles);
        if (lbBuffering.Visible() && recording_.FileLength() > session.playbackThreshold) {
          StartPlayback();
        }
      }
    }
    // What the system refused never reached the file, so it is not counted as saved.
    session.sessionBytes = Subtracted(Added(session.sessionBytes, data.size()), Wrapped(lost));
    session.titleBytes = Subtracted(Added(session.titleBytes, data.size()), Wrapped(lost));
    if (lost > 0) RecordingFileFailed();
  }
  Display();
}

void frmMain::RecordingFileFailed() {
  const std::string path = session.outputPath;
  // What was written stays; nothing more goes to this file.
  CloseRecordingFile();
  // A title's file ends as one that could not be opened: the title's audio is dropped, and the
  // next title tries again.
  if (!optAllInOneFile.Value()) return;
  // The session's one file: the session stops, its own writes find no file open, and then the
  // user learns why.
  if (session.isRecording) btRun_Click();
  const std::string message =
      std::string(kCannotWrite) + "\r\n\r\n" + path + "\r\n\r\n" + kRecordingStopped;
  platform::ShowMessageBox(hWnd(), message, Caption(), MB_OK | MB_ICONSTOP);
}

void frmMain::StartPlayback() {
  wmPlayer.SetURL(session.outputPath);
  lbBuffering.SetVisible(false);
  btRestart.SetEnabled(true);
  Label15.SetCaption(kPlaybackStarting);
  mnuRestart.SetVisible(true);
  if (WindowState() == platform::WindowState::Minimized && session.Systray) {
    session.Systray->HideBalloon();
  }
}

bool frmMain::OpenOutputFile(std::string& path, bool openNow) {
  session.outputPath = path;
  if (!openNow) return true;

  const bool singleFile = optAllInOneFile.Value();
  // A title's file lies directly inside the recordings folder. Its name is made plain from the
  // title; numbering, which numbers every ".mp3" of the path (a folder's too), must not move it
  // elsewhere.
  const std::string folder = RecordingsFolder();
  auto confined = [&] { return singleFile || IsPlainFileIn(path, folder); };
  if (!confined()) return false;
  while (platform::PathExists(path)) {
    if (singleFile) {
      if (!session.startedFromCommandLine) {
        const std::string question = "File\r\n\r\n" + path + "\r\n\r\n" + kReplaceQuestionEnd;
        if (platform::ShowMessageBox(hWnd(), question, Caption(), MB_YESNO | MB_ICONEXCLAMATION) !=
            IDYES) {
          return false;
        }
      }
      break;
    }
    path = NextNumberedPath(path);
    if (!confined()) return false;
  }

  const uint32_t stops = sessionStops_;
  platform::PumpPendingMessages();
  // What ran meanwhile may have stopped the session, or a newer title may have opened its own
  // file: then this file is no longer wanted.
  if (sessionStops_ != stops || session.recordingFile != 0) return false;
  if (!recording_.Open(path)) return false;
  session.recordingFile = ++lastFileNumber_;
  lbBuffering.SetVisible(true);
  return true;
}

void frmMain::CloseRecordingFile() {
  if (session.recordingFile != 0) {
    recording_.Close();
    if (ckKill.Value() || ckStick.Value()) {
      if (platform::RemoveFile(session.outputPath)) {
        lbWillBe.SetVisible(false);
        lbDiscard.SetForeColor(kDiscardedColor);
        lbDiscard.SetVisible(true);
        session.sessionBytes = Subtracted(session.sessionBytes, session.fileBytes);
        session.sessionWrites = Subtracted(session.sessionWrites, session.fileWrites);
        session.titleBytes = 0;
        Display();
      }
      ckKill.SetValue(false);
    }
    ckKill.SetEnabled(false);
    mnuKill.SetVisible(false);
    session.recordingFile = 0;
  }
  lbWriting.SetVisible(false);
  Label15.SetCaption(kOffline);
  session.titleBytes = 0;
  session.fileBytes = 0;
  session.fileWrites = 0;
  btRestart.SetEnabled(false);
  mnuRestart.SetVisible(false);
}

void frmMain::lbSong_Change() {
  const std::string title = lbSong.Caption();
  if (session.Systray) {
    if (WindowState() == platform::WindowState::Minimized && session.balloonsEnabled) {
      session.Systray->ShowBalloon(platform::ToWide(title), kBalloonTitle, kTitleBalloonStyle,
                                   kTitleBalloonTimeoutMs);
    }
  }
  lbSong.SetToolTipText(title);
  if (session.Systray)
    session.Systray->Tooltip(platform::ToWide(std::string(kProductName) + " / " + title));

  if (!optSeparateFiles.Value() || !lbSong.Enabled()) return;
  const uint32_t stops = sessionStops_;
  WriteStreamData("", true);
  // Writing out the rest can reach the limit: its stop has closed the file, and a new title
  // belongs to no session.
  if (sessionStops_ != stops) return;
  CloseRecordingFile();
  session.outputPath = TitleRecordingPath(title);
  // A title that the filter refuses, or whose file cannot be opened, is not recorded: no file
  // is open until the next title.
  if (TitleMatchesList(title)) OpenOutputFile(session.outputPath, true);
}

bool frmMain::TitleMatchesList(const std::string& title) const {
  return sarvinel::TitleMatchesList(title, ckUseTitleList.Value(), session.titlePatterns);
}

void frmMain::ckKill_Click() {
  const bool marked = ckKill.Value();
  lbWillBe.SetVisible(marked);
  mnuKill.SetChecked(marked);
  lbDiscard.SetVisible(lbDiscard.ForeColor() == kDiscardedColor || marked);
}

void frmMain::mnuKill_Click() {
  mnuKill.SetChecked(!mnuKill.Checked());
  ckKill.SetValue(mnuKill.Checked());
}

}  // namespace sarvinel
