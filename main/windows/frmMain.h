#pragma once
// The main window: a borderless form whose face (title bar, toolbar, tabs, buttons) is a
// picture painted at start-up, with the controls over it. Its controls are public members named
// as the design names them; control arrays are arrays (optBreak[0], lbCurrTime[1]). The design
// data is in frmMainDesign.h. Each area's handlers are in a file of their own beside this one
// (frmMainSession.cpp, frmMainStream.cpp, ...); what the session needs no window for is in
// main/capture.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "main/capture/ArrivalLog.h"
#include "main/capture/RecordingFiles.h"
#include "main/capture/SessionState.h"
#include "main/capture/StreamSplitter.h"
#include "main/services/TrayOwner.h"
#include "main/windows/CommandLine.h"
#include "main/windows/ListEditor.h"
#include "main/windows/MakerAddresses.h"
#include "main/windows/frmEnd.h"
#include "platform/CommonProgressBar.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Handles.h"
#include "platform/MediaPlayer.h"
#include "platform/Menu.h"
#include "platform/SingleInstance.h"
#include "platform/StreamSocket.h"
#include "platform/Timer.h"
#include "platform/Version.h"
#include "platform/WindowMessages.h"

namespace sarvinel {

// The version label's text: " Verzija 1.0 Build 21" for version 1.0 revision 21.
std::string VersionCaption(const platform::VersionNumbers& version);

// The subject of a mail to the maker: "Sarvinel Version 1.0.21" for version 1.0 revision 21.
std::string MailSubject(const platform::VersionNumbers& version);

// The user name that GetUserNameA left in `buffer`, given the size it reported (which counts
// the terminating zero): empty when the name did not fit.
std::string BareUserName(std::string_view buffer, DWORD size);

// Tells the user that the program runs already (the refusal of a second instance).
void ShowAlreadyRunning(HWND owner);

// The time of day on this computer's clock, in seconds since midnight with their fraction.
double LocalSecondsSinceMidnight();

class frmMain : public platform::Form, public TrayOwner {
 public:
  frmMain();
  ~frmMain() override;

  // ---- title bar, toolbar and banner area ---------------------------------------------------
  platform::Label Label8;   // drag strip over the title bar, toolbar and banner area
  platform::Label Label16;  // the painted close box
  platform::Label Label14;  // toolbar "Zatvori"
  platform::Label Label17;  // toolbar "Opcije"
  platform::Label Label29;  // toolbar "O Nama"
  platform::Image ban1;
  platform::Image ban2;
  platform::Label Label30;  // "Banner Reklama"

  // ---- left column: station, title, the session's figures and the two buttons ---------------
  platform::Label lbStream;
  platform::Label lbSong;
  platform::Label lbGenreCaption;
  platform::Label lbGenre;
  platform::Label lbBitrateCaption;
  platform::Label lbBitrate;
  platform::Label lbPacketsCaption;
  platform::Label lbPackets;
  platform::Label lbWritten;
  platform::Label lbTime;
  platform::CommonProgressBar Bar;  // the limit, 0 to 100
  platform::Label Label15;          // status caption
  platform::Label btRun;            // the start/stop toggle
  platform::Label Label7;           // "Zatvori Sarvinel"
  platform::Label lbVersion;

  // ---- right panel, main page ---------------------------------------------------------------
  platform::Label Label9;  // the panel's collapse arrow
  platform::Label Label5;  // the second tab
  platform::Label lbStationsCaption;
  platform::ComboBox cboStations;
  platform::CommandButton btEdit;
  platform::Label lbTitlesCaption;
  platform::CheckBox ckUseTitleList;
  platform::Label Label6;  // "Lista"
  platform::Label lbOutputCaption;
  platform::Frame fraOutput;  // groups the two output options
  platform::OptionButton optSeparateFiles;
  platform::OptionButton optAllInOneFile;
  platform::Label lbSaveCaption;
  platform::TextBox txtSave;
  platform::CommandButton btSave;
  platform::Label lbWriting;
  platform::Label lbBuffering;
  platform::Label lbInterrupted;
  platform::Label lbOut;

  // ---- overlay panels -----------------------------------------------------------------------
  platform::PictureBox pic1;
  platform::Image Image1;
  platform::PictureBox pic2;
  platform::Label Label10;
  platform::PictureBox pic3;
  platform::Label Label11;
  platform::Label Label12;
  platform::Label Label20;  // "Recording limit:"
  platform::OptionButton optBreak[2];
  platform::Label lbLimitPrompt[2];
  platform::TextBox txtBreak[2];
  platform::Label lbLimitUnit[2];
  platform::Label Label21;  // the note on the limit
  platform::Label Label26;  // "Sacuvaj Izmjene"
  platform::Label Label27;  // "Momenat .."
  platform::Image wait1;
  platform::Image wait2;
  platform::Image wait3;
  platform::Image wait4;
  platform::PictureBox pic4;
  platform::Label Label13;

  // ---- hidden, or outside the visible area --------------------------------------------------
  platform::Label btAbout;  // the terms label
  platform::CommandButton btAbout1;
  platform::CommandButton btRestart;
  platform::CheckBox ckKill;
  platform::CheckBox ckStick;
  platform::Label lbWillBe;
  platform::Label lbDiscard;
  platform::Label lbCurrTime[2];
  platform::Frame Frame1;
  platform::Label Label18;
  platform::Frame Frame2;   // holds the banner timers
  platform::Frame fraAnim;  // holds the activity pictures
  platform::PictureBox picAnim[3];
  platform::PictureBox picIcon;

  // ---- timers -------------------------------------------------------------------------------
  platform::IntervalTimer tmrAnim;
  platform::IntervalTimer tmrOff;
  platform::IntervalTimer Timer1;  // banner rotation
  platform::IntervalTimer Timer2;
  platform::IntervalTimer timw1;  // the steps of the "Sacuvaj Izmjene" animation
  platform::IntervalTimer timw2;
  platform::IntervalTimer timw3;
  platform::IntervalTimer timw4;
  platform::IntervalTimer Timer3;
  // Starts the session of the switches when the shown window was not activated in time.
  platform::IntervalTimer tmrAutoStart;

  // ---- the tray menu (declared parents first) -----------------------------------------------
  platform::MenuItem mnuTray;
  platform::MenuItem mnuDefault;
  platform::MenuItem mnusep0;
  platform::MenuItem mnuStartStop;
  platform::MenuItem mnuKill;
  platform::MenuItem mnuRestart;
  platform::MenuItem mnuBalloons;
  platform::MenuItem mnuSuppBalloons;
  platform::MenuItem mnuEnaBallons;
  platform::MenuItem mnuExit;
  platform::MenuItem mnusep1;
  platform::MenuItem mnuSendMail;
  platform::MenuItem mnusep3;
  platform::MenuItem mnuDummy;

  // ---- the recording session (frmMainSession, -Stream, -RecordingFiles, -Statistics.cpp) ---
  SessionState session;
  platform::StreamSocket Winsock;
  // Plays the recording file while it is written.
  platform::MediaPlayer wmPlayer;

  // The start/stop toggle: stops a running session, else starts one.
  void btRun_Click();
  // Unlocks (true) or locks the output and station choice.
  void EnableSettings(bool enabled);
  // Ends the connection and writes out the audio still received.
  void CloseStream();
  // Restarts tmrAnim's countdown with a new interval.
  void SetAnimationInterval(int32_t interval);
  // The hidden close button: closes the window through its ordinary closing path.
  void btRestart_Click();
  // The tray item only shows the toggle's state.
  void mnuStartStop_Click();
  // Connects to streamUrl within kConnectWaitMs and sends the request; false after a message.
  bool ConnectStation();
  // Data has arrived: the stream takes its next step.
  void Winsock_DataArrival(int32_t bytesTotal);
  // The station has ended the connection, or it broke: what it sent is written out at once.
  void Winsock_Close();
  // One step of the stream: fetches what has arrived whenever the receive buffer holds no
  // complete piece, and handles pieces (the headers, or one audio period with its metadata)
  // for up to kStreamStepWorkMs, at least one. When more is ready, the next step is posted to
  // the window; a step never runs inside another.
  void StreamStep();
  // The message that brings the next step of the stream.
  static constexpr UINT kStreamStepMessage = platform::kFirstProgramMessage;
  // How long steps may follow each other before they let input, painting and timer ticks go
  // first.
  static constexpr DWORD kStreamStepsGiveWayMs = 50;
  void SetStreamStepsGiveWayForTesting(DWORD milliseconds) { streamStepsGiveWayMs_ = milliseconds; }
  // How long one step may go on working off pieces that wait; 0 handles one piece a step.
  static constexpr DWORD kStreamStepWorkMs = 10;
  void SetStreamStepWorkForTesting(DWORD milliseconds) { streamStepWorkMs_ = milliseconds; }
  // Reads a response header block or a metadata block, as the stream says `text` is.
  void ParseStreamInfo(const std::string& text, InfoBlock kind);

  // Writes out the audio that has waited in memory for kLongestAudioWaitMs, in the write buffer
  // or as an unfinished period in the receive buffer; the session goes on.
  void tmrWriteOut_Timer();
  platform::IntervalTimer tmrWriteOut;
  // The milliseconds by which the wait of audio in memory is measured (GetTickCount64).
  void SetTickCountForTesting(std::function<ULONGLONG()> tickCount) {
    tickCount_ = std::move(tickCount);
  }

  // The recording files.
  void WriteStreamData(const std::string& data, bool flush);
  bool OpenOutputFile(std::string& path, bool openNow);
  void CloseRecordingFile();
  void lbSong_Change();
  // Whether a file is to be opened for the title: the title filter.
  bool TitleMatchesList(const std::string& title) const;
  // The writer of the recording files; tests give it a way of writing that fails.
  RecordingWriter& recordingWriter() { return recording_; }
  // The discard mark of the current title's file, and its tray item.
  void ckKill_Click();
  void mnuKill_Click();

  // The saved amount, the durations and the limit bar; stops the session at its limit.
  // Called after every piece of audio handed to the writer and after a discard.
  void Display();
  // The activity pictures, the watchdog of a silent connection, the tray balloon while
  // minimised and the blinking terms label.
  void tmrAnim_Timer();
  // Clears the writing notice and the discard mark.
  void tmrOff_Timer();
  // The player's play state (1 stopped).
  void wmPlayer_PlayStateChange(int32_t NewState);
  // "Restart Playback": presses btRestart.
  void mnuRestart_Click();

  // The station and title lists (frmMainLists.cpp). LoadLists expects an empty station box.
  void LoadLists();
  void cboStations_Click();
  void ckUseTitleList_Click();
  void Label6_Click();
  void btEdit_Click();
  // Keeps the window working until the editor ends, then reads the lists again.
  void WaitForEditor(const EditorProcess& editor);

  // How long a connection may take to stand.
  static constexpr DWORD kConnectWaitMs = 10000;
  void SetConnectWaitForTesting(DWORD milliseconds) { connectWaitMs_ = milliseconds; }

  // ---- output and limit options (frmMainOutput.cpp) -------------------------------------------
  void optAllInOneFile_MouseUp(int button, int shift, int x, int y);
  void optSeparateFiles_Click();
  // The Save dialog for the single output file.
  void btSave_Click();
  void txtSave_Change();
  // Gives the single output file the ".mp3" ending.
  void txtSave_Validate(bool& cancel);
  void optBreak_MouseUp(int index, int button, int shift, int x, int y);
  // "Sacuvaj Izmjene" and the five steps of its animation.
  void Label26_Click();
  void timw1_Timer();
  void timw2_Timer();
  void timw3_Timer();
  void timw4_Timer();
  void Timer3_Timer();

  // ---- start-up (frmMainStartup.cpp) -----------------------------------------------------------
  // Before any control exists: the program's hand pointer.
  static void frmMain_Initialize();
  // Refuses a second instance, writes the version, applies the settings and the default path,
  // and then loads the lists or takes the switches.
  void frmMain_Load();
  // The first activation after a start with switches starts the session they describe.
  void frmMain_Activate();
  // Starts that session when the window is shown and no activation has started it.
  void tmrAutoStart_Timer();
  // Keeps `inDevelopment` and returns it; the focus subclassing runs only outside development.
  static bool InDevelopmentEnvironment(bool inDevelopment);
  // The program's arguments (its switches), given before the window is loaded. While none are
  // given (tests of other areas), loading reads neither the lists nor switches.
  std::optional<std::string> commandLine;
  // The maker's addresses, read when the window loads.
  MakerAddresses makerAddresses;

  // ---- the notification area and the tray menu (frmMainTray.cpp) -----------------------------
  // Minimised by the system, the window goes into the tray; otherwise the activity pictures
  // turn at their usual pace.
  void frmMain_Resize();
  // A double click on the icon with either button brings the window back.
  void Systray_DoubleClick(int16_t& Button);
  void mnuDefault_Click();
  // The tray menu's balloon switches.
  void mnuEnaBallons_Click();
  void mnuSuppBalloons_Click();
  void mnuExit_Click();
  void mnuSendMail_Click();
  // Opens a new mail to the maker's support address, owned by `FromhWnd`; tells the user when
  // the system has nothing to write it with.
  void SendMeMail(HWND FromhWnd, const std::string& Subject);
  // The way to the shell's notification area of the tray icon made at load (the real shell's
  // unless a test listens in), given before the window is loaded.
  void SetTrayShellForTesting(ShellNotifyIconFunction shell) { trayShell_ = std::move(shell); }

  // ---- hot spots, panels and dragging (frmMainNavigation.cpp) --------------------------------
  // The right half shows one of four views: the main page, the main page collapsed (pic1,
  // pic2), the options page (pic3) and the options page collapsed (pic1, pic4). Each hot spot
  // shows and hides the panels it names and leaves the others as they are.
  void Label17_Click();  // toolbar "Opcije"
  void Label29_Click();  // toolbar "O Nama": the about window
  void Label9_Click();   // the main page's collapse arrow
  void Label5_Click();   // the second tab
  void Label10_Click();  // pic2's expand arrow
  void Label11_Click();  // pic3's first tab
  void Label12_Click();  // pic3's collapse arrow
  void Label13_Click();  // pic4's expand arrow
  // The left button on the strip over the title bar, toolbar and banner drags the window.
  void Label8_MouseDown(int Button, int Shift, int X, int Y);

  // ---- links and small handlers (frmMainLinks.cpp) ---------------------------------------------
  // Marks a label as a link (its tooltip, underline and hand pointer) or, with an empty link,
  // as plain text.
  void SetLinkLabel(const std::string& link, platform::Label& label);
  // The left button on the banner opens the maker's home page, on "Banner Reklama" the banner
  // page.
  void ban1_MouseDown(int Button, int Shift, int X, int Y);
  void Label30_MouseDown(int Button, int Shift, int X, int Y);
  // The station label's tooltip follows its caption.
  void lbStream_Change();
  // A click opens the label's tooltip when it is an http or https address, and nothing else.
  void lbStream_Click();
  void lbSong_Click();
  // Element 1 keeps a copy of element 0.
  void lbCurrTime_Change(int Index);
  // The banner rotation, which nothing starts.
  void Timer1_Timer();
  void Timer2_Timer();
  void Label18_Click();

  // ---- the terms of use and the closing (frmMainClosing.cpp) ---------------------------------
  // The terms box, while the terms are not accepted.
  void btAbout_Click();
  // Runs first whenever the window is to close: asks while a file is being recorded (`Cancel`
  // keeps the window open), stops the session, tidies the recordings folder and saves the
  // settings. The reason for closing is not used.
  void frmMain_QueryUnload(bool& Cancel, platform::UnloadMode UnloadMode);
  // The window goes: the closing window comes, which ends the program.
  void frmMain_Unload(bool& Cancel);
  // What ends the program: the closing window calls it when its bar is full. The program's
  // start gives it; tests give their own. None: the program goes on without windows.
  void SetEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }
  // Shown by the unloading.
  frmEnd closingWindow;
  // The time of day that the closing reads (LocalSecondsSinceMidnight).
  void SetSecondsSinceMidnightForTesting(std::function<double()> secondsSinceMidnight) {
    secondsSinceMidnight_ = std::move(secondsSinceMidnight);
  }
  // Whether another instance of the program runs, which the loading refuses
  // (platform::AnotherInstanceRunning).
  void SetInstanceCheckForTesting(std::function<bool()> anotherInstanceRunning) {
    anotherInstanceRunning_ = std::move(anotherInstanceRunning);
  }

  // The window as the owner of its tray icon.
  HWND TrayOwnerWindow() const override;
  HICON TrayOwnerIcon() const override;
  bool HasMenu(std::string_view name) const override;
  bool IsMenuVisible(std::string_view name) const override;
  using Form::PopupMenu;
  void PopupMenu(std::string_view menu, std::string_view defaultItem) override;
  double ScaleXToPixels(double x) const override;
  void AttachMouseMoveSink(TrayMouseMoveSink* sink) override;
  void DetachMouseMoveSink(TrayMouseMoveSink* sink) override;

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_MouseMove(int button, int shift, int x, int y) override;
  void Form_QueryUnload(bool& cancel, platform::UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The frame along the rounded outline is part of every painting.
  void PaintContainer(HDC dc) const override;
  void OnDestroyed() override;

 private:
  void CreateFace();
  void CreateLeftColumn();
  void CreateMainPage();
  void CreatePanels();
  void CreateHiddenControls();
  void SetUpTimers();
  void ConnectCloseCommands();
  void ShowMissingSymbols();
  void ConnectSessionHandlers();
  void ConnectListHandlers();
  void EditList(const char* fileName);
  void ConnectOutputHandlers();
  void ApplyCommandLine(const CommandLineChoices& choices);
  // Starts the session that the switches describe, once.
  void StartSessionOfSwitches();
  void CentreOnScreen();
  void RoundWindowRegion();
  void SuppressControlFocus();
  void ShowWaitStep(platform::IntervalTimer& done, platform::Image* hide, platform::Image& show,
                    platform::IntervalTimer& next);
  void ConnectStatisticsHandlers();
  void ConnectTrayHandlers();
  void ConnectTermsHandlers();
  void ConnectNavigationHandlers();
  void ConnectLinkHandlers();
  // The start command, and the terms label within reach while the terms wait for acceptance.
  void ShowTermsState();

  // Pictures of the buttons' symbols, while the buttons show them.
  platform::Picture editSymbol_;
  platform::Picture folderSymbol_;

  std::function<void()> endProgram_;
  // What tests replace through the setters above: sources of time, pauses and the system's
  // answers.
  DWORD connectWaitMs_ = kConnectWaitMs;
  DWORD streamStepsGiveWayMs_ = kStreamStepsGiveWayMs;
  DWORD streamStepWorkMs_ = kStreamStepWorkMs;
  std::function<ULONGLONG()> tickCount_ = GetTickCount64;
  ShellNotifyIconFunction trayShell_ = CallShellNotifyIcon;
  std::function<double()> secondsSinceMidnight_ = LocalSecondsSinceMidnight;
  std::function<bool()> anotherInstanceRunning_ = platform::AnotherInstanceRunning;

  bool autoStartDone_ = false;
  // Another instance ran when this one loaded: closing asks and saves nothing.
  bool refusedSecondInstance_ = false;
  TrayMouseMoveSink* traySink_ = nullptr;

  // Points the player at the open file, which has grown long enough.
  void StartPlayback();
  // The system refused to write to the open file: a title's file is closed and the title goes
  // unrecorded; the single file stops the session, and the user is told.
  void RecordingFileFailed();

  // The file behind session.recordingFile, filled through session.writeBuffer, and the number
  // the next file gets.
  RecordingWriter recording_{session.writeBuffer};
  int32_t lastFileNumber_ = 0;
  // Counts the stops, so that a data arrival can tell that the session stopped inside it.
  uint32_t sessionStops_ = 0;

  // The steps of the stream (frmMainStream.cpp).
  // Takes what has arrived into the receive buffer; false when nothing had.
  bool FetchArrivedData();
  // Fetches when needed and handles the next piece; false when there was nothing to do.
  bool TakeStreamPiece();
  void HandleStreamPiece(StreamPiece& piece);
  // The station's answer is no stream (an error, or headers without end): the connection has
  // failed, as if it had never stood.
  void StreamRefused();
  // Ends a session whose connection failed: the stop, the warning and "Konekcija izgubljena".
  void StopFailedConnection();
  bool StreamDataWaiting() const;
  void QueueStreamStep();
  // When the audio that has waited longest in memory arrived; nothing while none waits.
  std::optional<uint64_t> OldestWaitingAudio();
  // Makes tmrWriteOut tick once the oldest audio in memory has waited long enough.
  void ScheduleWriteOut();
  // The station has ended the connection and everything it sent has been handled: the rest of
  // its audio goes to the file.
  void WriteOutEndedStream();
  // When the bytes of the receive buffer arrived, and when the piece being handed over did.
  ArrivalLog receivedAt_;
  std::optional<uint64_t> pieceArrivedAt_;
  // When tmrWriteOut, while it runs, is to tick.
  uint64_t writeOutTickAt_ = 0;
  // How far the receive buffer's front lies into the current audio period.
  PeriodPosition period_;
  bool streamStepRunning_ = false;
  bool streamStepQueued_ = false;
  ULONGLONG streamStepsGaveWay_ = 0;      // when the steps last let input and painting go first
  platform::OwnedTimer streamStepTimer_;  // brings the next step when it waits behind those
};

}  // namespace sarvinel
