// The recording session's start and stop on the main window.
#include "main/capture/RecordingFiles.h"
#include "main/capture/StreamSplitter.h"
#include "main/windows/frmMain.h"
#include "platform/Files.h"

namespace sarvinel {
namespace {

constexpr char kRunCaption[] = "Upali Sarvinel";
constexpr char kStopCaption[] = "Ugasi Sarvinel";
constexpr char kConnectionLost[] = "Konekcija izgubljena";
constexpr char kGenreUnknown[] = ".....";
constexpr char kBitrateUnknown[] = "0";

}  // namespace

void frmMain::ConnectSessionHandlers() {
  session.defaultStationCaption = lbStream.Caption();
  session.defaultTitleCaption = lbSong.Caption();
  btRun.Click = [this] { btRun_Click(); };
  btRestart.Click = [this] { btRestart_Click(); };
  mnuStartStop.Click = [this] { mnuStartStop_Click(); };
  lbSong.Change = [this] { lbSong_Change(); };
  ckKill.Click = [this] { ckKill_Click(); };
  mnuKill.Click = [this] { mnuKill_Click(); };
  Winsock.SetDataArrival([this](int32_t bytesTotal) { Winsock_DataArrival(bytesTotal); });
  Winsock.SetClose([this] { Winsock_Close(); });
  // Ticks only when audio waits in memory.
  tmrWriteOut.SetEnabled(false);
  tmrWriteOut.Timer = [this] { tmrWriteOut_Timer(); };
}

void frmMain::btRun_Click() {
  if (session.isRecording) {
    // STOP. From here on the player coupling and the limit leave this session alone.
    session.isRecording = false;
    ++sessionStops_;
    CloseStream();
    lbBuffering.SetVisible(false);
    CloseRecordingFile();
    ckUseTitleList.SetEnabled(true);
    wmPlayer.SetURL("");  // stops playback and lets go of the file
    lbDiscard.SetVisible(false);
    lbDiscard.SetForeColor(lbWillBe.ForeColor());
    EnableSettings(IsWindowEnabled(hWnd()) != FALSE);
    tmrAnim.SetEnabled(false);
    lbStream.SetCaption(session.defaultStationCaption);
    SetLinkLabel("", lbStream);
    lbGenre.SetCaption(kGenreUnknown);
    lbBitrate.SetCaption(kBitrateUnknown);
    Bar.SetValue(0);
    // Disabled while its caption goes back, so that the change opens no recording file.
    lbSong.SetEnabled(false);
    lbSong.SetCaption(session.defaultTitleCaption);
    SetLinkLabel("", lbSong);
    lbSong.SetEnabled(true);
    btRestart.SetEnabled(true);
    mnuRestart.SetVisible(true);
    btRun.SetCaption(kRunCaption);
    mnuStartStop.SetCaption(kRunCaption);
    Label6.SetEnabled(true);
    txtSave.SetText(DefaultRecordingPath());
    return;
  }

  // START
  btRun.SetEnabled(false);
  lbOut.SetVisible(false);
  ckUseTitleList.SetEnabled(false);
  Bar.SetValue(0);
  std::string path = txtSave.Text();
  if (OpenOutputFile(path, optAllInOneFile.Value())) {
    lbInterrupted.SetVisible(false);
    if (ConnectStation()) {
      session.isRecording = true;
      btRestart.SetEnabled(false);
      mnuRestart.SetVisible(false);
      btEdit.SetEnabled(false);
      platform::CreateFolder(RecordingsFolder());  // exists already, or cannot be
      EnableSettings(IsWindowEnabled(hWnd()) == FALSE);
      btRun.SetCaption(kStopCaption);
      mnuStartStop.SetCaption(kStopCaption);
      Label6.SetEnabled(false);
      session.headersDone = false;
      session.infoText.clear();
      session.receiveBuffer.clear();
      session.idleTicks = 0;
      session.packetCount = 0;
      session.bytesReceived = 0;
      session.maxBufferLength = 0;
      session.maxPacket = 0;
      session.sessionWrites = 0;
      session.sessionBytes = 0;
    }
    // The connection failed: the stop closes what the start opened.
    if (!session.isRecording) StopFailedConnection();
  }
  // A refused file skips only the connection: the activity timer runs in every case.
  tmrAnim.SetEnabled(true);
  btRun.SetEnabled(true);
}

void frmMain::StopFailedConnection() {
  lbInterrupted.SetVisible(true);
  session.isRecording = true;
  btRun_Click();
  Label15.SetCaption(kConnectionLost);
}

void frmMain::EnableSettings(bool enabled) {
  const bool singleFile = optAllInOneFile.Value();
  txtSave.SetEnabled(enabled && singleFile);
  btSave.SetEnabled(enabled && singleFile);
  cboStations.SetEnabled(enabled && cboStations.ListCount() > 0);
  optSeparateFiles.SetEnabled(enabled);
  optAllInOneFile.SetEnabled(enabled);
}

void frmMain::CloseStream() {
  Winsock.Close();
  // Only audio reaches the file: unfinished headers, length bytes and metadata still in the
  // buffer are dropped.
  const std::string audio =
      TakeRemainingAudio(session.receiveBuffer, session.headersDone, session.metaInterval, period_);
  session.receiveBuffer.clear();
  WriteStreamData(audio, true);
}

void frmMain::SetAnimationInterval(int32_t interval) {
  tmrAnim.SetEnabled(false);
  tmrAnim.SetInterval(interval);
  tmrAnim.SetEnabled(true);
}

void frmMain::btRestart_Click() { Unload(); }

void frmMain::mnuStartStop_Click() {}

}  // namespace sarvinel
