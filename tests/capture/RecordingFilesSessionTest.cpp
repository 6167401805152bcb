// Recording files of whole sessions against the loopback radio server: one file per title or
// one per session, byte for byte; numbering of taken names; the replace question; the title
// filter; the discard mark; titles that name no plain file; the write buffer; and the start of
// playback.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "main/capture/RecordingFiles.h"
#include "main/windows/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/Text.h"
#include "tests/capture/MainWindowTest.h"
#include "tests/capture/TrayOwnerStub.h"
#include "tests/support/FileText.h"
#include "tests/support/IcyServer.h"
#include "tests/support/WhenPumped.h"

namespace {

using platform::MessageBoxRequest;
using testsupport::FileExists;
using testsupport::IcyScript;
using testsupport::IcyServer;
using testsupport::ReadFileText;
using testsupport::WhenPumped;

constexpr DWORD kWaitMs = 30000;
constexpr int kMetaInterval = 16;

// One audio period and the metadata block after it ("" for none).
struct Period {
  std::string audio;
  std::string metadata;
  bool lengthByte = true;  // false: the period is cut short and nothing follows it
};

std::string Title(const std::string& title) { return "StreamTitle='" + title + "';"; }

// kMetaInterval bytes of audio that tell periods apart, zero and high bytes included.
std::string Audio(int period) {
  std::string audio;
  for (int i = 0; i < kMetaInterval; ++i) audio += static_cast<char>((period * 37 + i * 11) % 256);
  return audio;
}

class RecordingFiles : public testsupport::MainWindowTest {
 protected:
  // Starts a session whose server sends the headers and then one period per gate, and waits
  // for the headers. A high bitrate keeps the player out of the way unless a test wants it.
  void Start(const std::vector<Period>& periods, const char* bitrate = "320",
             int metaInterval = kMetaInterval) {
    IcyScript script;
    script.Headers({{"icy-metaint", std::to_string(metaInterval)}, {"icy-br", bitrate}});
    for (const Period& period : periods) {
      script.Gate().Audio(period.audio);
      if (period.lengthByte) script.Metadata(period.metadata);
    }
    server.Play(std::move(script));
    window.session.streamUrl = server.Url("/");
    window.btRun_Click();
    ASSERT_TRUE(window.session.isRecording);
    ASSERT_TRUE(platform::WaitPumpingUntil([&] { return window.session.headersDone; }, kWaitMs));
  }

  // Lets the server send its next period and waits until the window has taken it in.
  void Feed(int periods = 1) {
    for (int i = 0; i < periods; ++i) {
      const int32_t arrivals = window.session.packetCount;
      server.Release();
      ASSERT_TRUE(platform::WaitPumpingUntil(
          [&] {
            return window.session.packetCount > arrivals && window.session.receiveBuffer.empty();
          },
          kWaitMs));
    }
  }

  void Stop() {
    window.btRun_Click();
    ASSERT_FALSE(window.session.isRecording);
  }

  std::string Recording(const std::string& title) const {
    return folder.Path() + "\\Snimci\\" + title + ".mp3";
  }

  // Every file and folder below the program folder, relative to it.
  std::set<std::string> Tree() const {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
      found.insert(std::filesystem::relative(entry.path(), folder.Path()).string());
    }
    return found;
  }

  void AnswerMessageBoxes(int answer) {
    platform::SetMessageBoxAnswerer([this, answer](const MessageBoxRequest& request) {
      boxes.push_back(request);
      return answer;
    });
  }

  std::string UseOneFile(const std::string& name) {
    const std::string path = folder.File(name);
    window.optAllInOneFile.SetValue(true);
    window.txtSave.SetText(path);
    return path;
  }

  IcyServer server;
  std::vector<MessageBoxRequest> boxes;
};

TEST_F(RecordingFiles, SeparateFilesHoldExactlyTheAudioOfTheirTitle) {
  Start({{Audio(0), Title("One")},
         {Audio(1), Title("One")},  // shown again: the file goes on, and the block flushes
         {Audio(2), Title("Two")},
         {Audio(3), Title("Three")},
         {Audio(4), ""},
         {Audio(5), ""}});
  Feed();
  // A title opens its file; nothing is buffered or written yet.
  EXPECT_NE(window.session.recordingFile, 0);
  EXPECT_EQ(window.session.outputPath, Recording("One"));
  EXPECT_EQ(window.session.sessionBytes, 0);  // the audio before the first title is not counted
  EXPECT_TRUE(window.lbBuffering.Visible());
  EXPECT_FALSE(window.ckKill.Enabled());
  Feed();
  EXPECT_TRUE(window.ckKill.Enabled());  // after the first write to a title's file
  EXPECT_TRUE(window.mnuKill.Visible());
  Feed(4);
  EXPECT_EQ(window.session.sessionBytes, 5 * kMetaInterval);
  EXPECT_EQ(window.session.titleBytes, 2 * kMetaInterval);
  Stop();

  EXPECT_EQ(ReadFileText(Recording("One")), Audio(1) + Audio(2));
  EXPECT_EQ(ReadFileText(Recording("Two")), Audio(3));
  EXPECT_EQ(ReadFileText(Recording("Three")), Audio(4) + Audio(5));
  EXPECT_EQ(Tree(), (std::set<std::string>{"Snimci", "Snimci\\One.mp3", "Snimci\\Two.mp3",
                                           "Snimci\\Three.mp3"}));
  EXPECT_EQ(window.session.recordingFile, 0);
  EXPECT_FALSE(window.ckKill.Enabled());
  EXPECT_FALSE(window.mnuKill.Visible());
}

TEST_F(RecordingFiles, TakenNamesAreNumbered) {
  CreateDirectoryA((folder.Path() + "\\Snimci").c_str(), nullptr);
  testsupport::WriteFileText(Recording("Live {7}"), "old");
  testsupport::WriteFileText(Recording("Best.mp3 hits"), "old");
  Start({{Audio(0), Title("A")},
         {Audio(1), Title("A")},  // the title shown again: the file goes on
         {Audio(2), Title("B")},
         {Audio(3), Title("A")},
         {Audio(4), Title("Live {7}")},
         {Audio(5), Title("A")},
         {Audio(6), Title("Best.mp3 hits")},
         {Audio(7), ""}});
  Feed(8);
  Stop();
  EXPECT_EQ(ReadFileText(Recording("A")), Audio(1) + Audio(2));
  EXPECT_EQ(ReadFileText(Recording("B")), Audio(3));
  EXPECT_EQ(ReadFileText(Recording("A{2}")), Audio(4));
  EXPECT_EQ(ReadFileText(Recording("Live {7}")), "old");
  EXPECT_EQ(ReadFileText(Recording("Live {8}")), Audio(5));
  EXPECT_EQ(ReadFileText(Recording("A{3}")), Audio(6));
  EXPECT_EQ(ReadFileText(Recording("Best{2}.mp3 hits{2}")), Audio(7));
  EXPECT_EQ(Tree().size(), 9u);
}

TEST_F(RecordingFiles, TitlesThatNameNoPlainFileAreRecordedUnderAPlainName) {
  const std::string escape = "escaped-" + std::to_string(GetCurrentProcessId());
  const std::string longTitle(4000, 'x');
  Start({{Audio(0), Title("../" + escape)},
         {Audio(1), Title("AC/DC Tribute - Rock & Roll: Part 2?")},
         {Audio(2), Title("CON")},
         {Audio(3), Title("com1.live")},
         {Audio(4), Title("a\"b")},
         {Audio(5), Title("..")},
         {Audio(6), Title(longTitle)},
         {Audio(7), ""}});
  Feed(8);
  Stop();
  const struct {
    std::string name;
    std::string audio;
  } files[] = {{"..#" + escape, Audio(1)}, {"AC#DC Tribute - Rock + Roll# Part 2#", Audio(2)},
               {"CON#", Audio(3)},         {"com1#.live", Audio(4)},
               {"a#b", Audio(5)},          {".#", Audio(6)}};
  std::set<std::string> tree = {"Snimci"};
  for (const auto& file : files) {
    EXPECT_EQ(ReadFileText(Recording(file.name)), file.audio) << file.name;
    tree.insert("Snimci\\" + file.name + ".mp3");
  }
  // The long title is shortened to fit the longest path.
  const std::string longPath = sarvinel::TitleRecordingPath(longTitle);
  EXPECT_LE(longPath.size(), static_cast<size_t>(MAX_PATH - 1));
  EXPECT_EQ(ReadFileText(longPath), Audio(7));
  tree.insert(longPath.substr(folder.Path().size() + 1));
  EXPECT_EQ(Tree(), tree);
  EXPECT_FALSE(FileExists(folder.Path() + "\\..\\" + escape + ".mp3"));
}

TEST_F(RecordingFiles, NumberingThatWouldLeaveTheRecordingsFolderRecordsNothing) {
  // A program folder with ".mp3" in its name: numbering a taken title's path numbers the
  // folder as well, and that path is no longer in the recordings folder.
  const std::string program = folder.File("Radio.mp3 folder");
  CreateDirectoryA(program.c_str(), nullptr);
  CreateDirectoryA((program + "\\Snimci").c_str(), nullptr);
  const std::string numbered = folder.File("Radio{2}.mp3 folder");
  CreateDirectoryA(numbered.c_str(), nullptr);
  CreateDirectoryA((numbered + "\\Snimci").c_str(), nullptr);
  testsupport::WriteFileText(program + "\\Snimci\\Taken.mp3", "old");
  platform::SetProgramFolderForTesting(program);
  Start({{Audio(0), Title("Taken")}, {Audio(1), Title("Free")}, {Audio(2), ""}});
  Feed(3);
  Stop();
  EXPECT_EQ(ReadFileText(program + "\\Snimci\\Taken.mp3"), "old");
  EXPECT_EQ(ReadFileText(program + "\\Snimci\\Free.mp3"), Audio(2));
  EXPECT_FALSE(FileExists(numbered + "\\Snimci\\Taken{2}.mp3"));
}

TEST_F(RecordingFiles, OneFileHoldsTheWholeSession) {
  const std::string path = UseOneFile("all.mp3");
  Start({{Audio(0), Title("One")}, {Audio(1), ""}, {Audio(2), Title("Two")}, {Audio(3), ""}});
  EXPECT_NE(window.session.recordingFile, 0);  // opened at the start
  Feed(4);
  Stop();
  EXPECT_EQ(ReadFileText(path), Audio(0) + Audio(1) + Audio(2) + Audio(3));
  EXPECT_EQ(Tree(), (std::set<std::string>{"Snimci", "all.mp3"}));
}

TEST_F(RecordingFiles, AnExistingSingleFileIsReplacedOnlyAfterYes) {
  const std::string path = UseOneFile("all.mp3");
  testsupport::WriteFileText(path, "old");

  AnswerMessageBoxes(IDNO);
  window.btRun_Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File\r\n\r\n" + path +
                               "\r\n\r\nse vec nalazi na vasem racunaru. ZZelis da zamijenis sa "
                               "novom?");
  EXPECT_EQ(boxes[0].title, "Sarvinel");
  EXPECT_EQ(boxes[0].Buttons(), static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(boxes[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
  // No session: no connection, the file as it was, the toggle ready again.
  EXPECT_FALSE(window.session.isRecording);
  EXPECT_EQ(window.session.recordingFile, 0);
  EXPECT_TRUE(window.btRun.Enabled());
  EXPECT_FALSE(window.ckUseTitleList.Enabled());  // until a later session stops
  EXPECT_TRUE(window.tmrAnim.Enabled());          // the activity timer runs in every case
  EXPECT_EQ(ReadFileText(path), "old");
  EXPECT_TRUE(server.Requests().empty());

  AnswerMessageBoxes(IDYES);
  Start({{Audio(0), ""}});
  EXPECT_EQ(boxes.size(), 2u);
  Feed();
  Stop();
  EXPECT_EQ(ReadFileText(path), Audio(0));
}

TEST_F(RecordingFiles, AfterACommandLineStartTheSingleFileIsReplacedWithoutAQuestion) {
  const std::string path = UseOneFile("all.mp3");
  testsupport::WriteFileText(path, "old");
  window.session.startedFromCommandLine = true;
  Start({{Audio(0), ""}});  // an unscripted message box would fail the test
  EXPECT_EQ(ReadFileText(path), "");
  Feed();
  Stop();
  EXPECT_EQ(ReadFileText(path), Audio(0));
}

TEST_F(RecordingFiles, TheFilterRecordsOnlyMatchingTitles) {
  window.session.titlePatterns = {"*keep*", "track #"};
  window.ckUseTitleList.SetValue(true);
  Start({{Audio(0), Title("KEEP this")},
         {Audio(1), Title("Drop this")},
         {Audio(2), Title("Track 5")},
         {Audio(3), Title("Track X")},
         {Audio(4), ""}});
  Feed(2);
  EXPECT_EQ(window.session.sessionBytes, kMetaInterval);
  EXPECT_EQ(window.session.recordingFile, 0);  // no file for the refused title
  Feed();
  // While the refused title played, nothing was counted.
  EXPECT_EQ(window.session.sessionBytes, kMetaInterval);
  Feed(2);
  Stop();
  EXPECT_EQ(Tree(),
            (std::set<std::string>{"Snimci", "Snimci\\KEEP this.mp3", "Snimci\\Track 5.mp3"}));
  EXPECT_EQ(ReadFileText(Recording("KEEP this")), Audio(1));
  EXPECT_EQ(ReadFileText(Recording("Track 5")), Audio(3));
}

TEST_F(RecordingFiles, WithTheBoxUncheckedEveryTitleIsRecorded) {
  window.session.titlePatterns = {"nothing matches this"};
  window.ckUseTitleList.SetValue(false);
  Start({{Audio(0), Title("Any")}, {Audio(1), ""}});
  Feed(2);
  Stop();
  EXPECT_EQ(ReadFileText(Recording("Any")), Audio(1));
}

TEST_F(RecordingFiles, DiscardedFilesGoAtTheNextTitleAndAtTheStop) {
  Start({{Audio(0), Title("Keep")},
         {Audio(1), Title("Drop")},
         {Audio(2), ""},
         {Audio(3), Title("Last")},
         {Audio(4), ""}});
  Feed(3);
  ASSERT_EQ(window.session.sessionBytes, 2 * kMetaInterval);
  const std::string writtenBefore = window.lbWritten.Caption();

  // The tray item marks the file; the hidden check box follows it.
  window.mnuKill_Click();
  EXPECT_TRUE(window.mnuKill.Checked());
  EXPECT_TRUE(window.ckKill.Value());
  EXPECT_TRUE(window.lbWillBe.Visible());
  EXPECT_TRUE(window.lbDiscard.Visible());
  // Buffered audio of the marked title is written out and then goes with the file.
  Feed();
  EXPECT_FALSE(FileExists(Recording("Drop")));
  EXPECT_EQ(window.session.sessionBytes, kMetaInterval);
  EXPECT_EQ(window.session.sessionWrites, 1);
  EXPECT_FALSE(window.ckKill.Value());
  EXPECT_FALSE(window.mnuKill.Checked());
  EXPECT_FALSE(window.lbWillBe.Visible());
  EXPECT_TRUE(window.lbDiscard.Visible());
  EXPECT_EQ(window.lbDiscard.ForeColor(), 0x000000FFu);
  EXPECT_EQ(window.lbWritten.Caption(), "0 kB");
  // The notice goes with the next tick of its timer.
  window.tmrOff_Timer();
  EXPECT_FALSE(window.lbDiscard.Visible());

  Feed();
  window.mnuKill_Click();
  window.mnuKill_Click();  // and unmarked again: nothing happens to this file
  EXPECT_FALSE(window.ckKill.Value());
  EXPECT_FALSE(window.lbWillBe.Visible());
  window.ckKill.SetValue(true);
  EXPECT_TRUE(window.mnuKill.Checked());
  Stop();
  EXPECT_FALSE(FileExists(Recording("Last")));
  EXPECT_EQ(ReadFileText(Recording("Keep")), Audio(1));
  EXPECT_EQ(window.session.sessionBytes, kMetaInterval);
  EXPECT_FALSE(window.ckKill.Value());
  (void)writtenBefore;
}

TEST_F(RecordingFiles, ADiscardedNumberedFileGoesAndTheOlderOneStays) {
  CreateDirectoryA((folder.Path() + "\\Snimci").c_str(), nullptr);
  testsupport::WriteFileText(Recording("Song"), "older recording");
  Start({{Audio(0), Title("Song")}, {Audio(1), Title("Next")}, {Audio(2), ""}});
  Feed();
  window.ckKill.SetValue(true);
  Feed(2);
  EXPECT_FALSE(FileExists(Recording("Song{2}")));
  EXPECT_EQ(ReadFileText(Recording("Song")), "older recording");
  Stop();
}

TEST_F(RecordingFiles, AFailedDeletionChangesNoCountAndClearsTheMark) {
  Start({{Audio(0), Title("Held")}, {Audio(1), Title("Held")}, {Audio(2), Title("Next")}});
  Feed(2);
  window.ckKill.SetValue(true);
  EXPECT_TRUE(window.lbWillBe.Visible());
  // Another program holds the file without letting it be deleted.
  HANDLE holder =
      CreateFileA(Recording("Held").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  Feed();
  CloseHandle(holder);
  EXPECT_TRUE(FileExists(Recording("Held")));
  EXPECT_EQ(ReadFileText(Recording("Held")), Audio(1) + Audio(2));
  EXPECT_EQ(window.session.sessionBytes, 2 * kMetaInterval);
  EXPECT_EQ(window.session.sessionWrites, 2);
  EXPECT_FALSE(window.ckKill.Value());
  EXPECT_FALSE(window.lbWillBe.Visible());
  EXPECT_FALSE(window.lbDiscard.Visible());
  EXPECT_NE(window.lbDiscard.ForeColor(), 0x000000FFu);
  Stop();
}

TEST_F(RecordingFiles, AudioIsWrittenInPiecesOfAtLeastTheChunkOrAtAFlush) {
  const int period = 40000;
  const std::string path = UseOneFile("all.mp3");
  std::string a(period, 'a'), b(period, 'b'), c(period, 'c'), d(123, 'd');
  Start({{a, ""}, {b, ""}, {c, Title("Flush")}, {d, "", false}}, "320", period);
  Feed();
  EXPECT_EQ(ReadFileText(path).size(), 0u);  // short of the chunk: buffered
  EXPECT_EQ(window.session.sessionBytes, period);
  EXPECT_EQ(window.session.fileWrites, 0);
  Feed();
  EXPECT_TRUE(ReadFileText(path) == a + b);
  EXPECT_EQ(window.session.fileWrites, 1);
  Feed();  // a metadata block writes out what came before it
  EXPECT_TRUE(ReadFileText(path) == a + b + c);
  EXPECT_EQ(window.session.fileWrites, 2);
  EXPECT_EQ(window.session.fileBytes, 3 * period);
  // The last piece is short of a period: it waits in the receive buffer, and the stop writes
  // it out before the file is closed.
  server.Release();
  ASSERT_TRUE(platform::WaitPumpingUntil(
      [&] { return window.session.receiveBuffer.size() == d.size(); }, kWaitMs));
  Stop();
  EXPECT_EQ(ReadFileText(path).size(), 3 * period + d.size());
  EXPECT_TRUE(ReadFileText(path) == a + b + c + d);
}

TEST_F(RecordingFiles, ThePlayerIsPointedAtTheFileOnceItIsLongerThanTheThreshold) {
  // 1 kbit/s: the file must grow past 1,024 bytes.
  const int period = 600;
  std::string a(period, 'a'), b(period, 'b');
  Start({{a, Title("Song")}, {a, Title("Song")}, {b, Title("Song")}, {b, Title("Next")}}, "1",
        period);
  Feed(2);
  EXPECT_EQ(window.session.fileBytes, period);
  EXPECT_TRUE(window.lbBuffering.Visible());
  EXPECT_EQ(window.wmPlayer.URL(), "");
  EXPECT_FALSE(window.btRestart.Enabled());
  EXPECT_FALSE(window.mnuRestart.Visible());
  Feed();
  EXPECT_EQ(window.wmPlayer.URL(), Recording("Song"));
  EXPECT_FALSE(window.lbBuffering.Visible());
  EXPECT_TRUE(window.btRestart.Enabled());
  EXPECT_TRUE(window.mnuRestart.Visible());
  EXPECT_EQ(window.Label15.Caption(), "Momenat...");
  // The next title's file waits for its own length; closing a file withdraws the restart.
  Feed();
  EXPECT_TRUE(window.lbBuffering.Visible());
  EXPECT_FALSE(window.btRestart.Enabled());
  EXPECT_EQ(window.wmPlayer.URL(), Recording("Song"));
  Stop();
  EXPECT_EQ(window.wmPlayer.URL(), "");
}

TEST_F(RecordingFiles, WithAnUnknownBitrateTheFilePlaysAfterItsFirstWrite) {
  Start({{Audio(0), Title("Song")}, {Audio(1), ""}, {Audio(2), Title("Song")}}, "");
  ASSERT_EQ(window.session.playbackThreshold, 0);
  Feed(2);
  EXPECT_EQ(window.wmPlayer.URL(), "");  // buffered, not written yet
  Feed();
  EXPECT_EQ(window.wmPlayer.URL(), Recording("Song"));
  EXPECT_FALSE(window.lbBuffering.Visible());
  Stop();
}

TEST_F(RecordingFiles, TitleChangeSetsTheTooltipsAndShowsTheBalloonWhenMinimised) {
  testsupport::RecordedTray tray(window);
  ASSERT_TRUE(tray.tray().IsIconInTray());
  Start(
      {{Audio(0), Title("Artist - Song")}, {Audio(1), Title("Quiet")}, {Audio(2), Title("Loud")}});
  window.session.balloonsEnabled = true;
  Feed();  // not minimised
  EXPECT_EQ(window.lbSong.ToolTipText(), "Artist - Song");
  EXPECT_EQ(tray.tray().Tooltip(), L"Sarvinel / Artist - Song");
  window.session.balloonsEnabled = false;  // also no balloon for the minimising
  window.SetWindowState(platform::WindowState::Minimized);
  Feed();  // balloons suppressed
  EXPECT_EQ(tray.tray().Tooltip(), L"Sarvinel / Quiet");
  // Only shown balloons count; the activity timer hides any while the window is minimised.
  const auto shown = [&] {
    std::vector<NOTIFYICONDATAW> found;
    for (const auto& record : tray.balloons) {
      if (record.szInfo[0] != L'\0') found.push_back(record);
    }
    return found;
  };
  EXPECT_TRUE(shown().empty());
  window.session.balloonsEnabled = true;
  Feed();
  window.SetWindowState(platform::WindowState::Normal);
  // The tray sends its record again with the tooltip that follows; it is the same balloon.
  ASSERT_FALSE(shown().empty());
  for (const auto& balloon : shown()) {
    EXPECT_EQ(std::wstring(balloon.szInfo), L"Loud");
    EXPECT_EQ(std::wstring(balloon.szInfoTitle), L"Presnimavam");
    EXPECT_EQ(balloon.dwInfoFlags, 17u);
    EXPECT_EQ(balloon.uTimeout, 2000u);
  }
  Stop();
}

TEST_F(RecordingFiles, ANewerTitleThatArrivesWhileAFileOpensKeepsItsOwnFile) {
  CreateDirectoryA((folder.Path() + "\\Snimci").c_str(), nullptr);
  {
    // The newer title and audio of it arrive while the older title's file is about to open.
    WhenPumped newer([&] {
      window.lbSong.SetCaption("Newer");
      window.WriteStreamData("early ", true);
    });
    window.lbSong.SetCaption("Older");
  }
  EXPECT_EQ(window.lbSong.Caption(), "Newer");
  EXPECT_EQ(window.session.outputPath, Recording("Newer"));
  EXPECT_NE(window.session.recordingFile, 0);
  EXPECT_FALSE(FileExists(Recording("Older")));
  window.WriteStreamData("audio", true);
  window.CloseRecordingFile();
  EXPECT_EQ(ReadFileText(Recording("Newer")), "early audio");
}

TEST_F(RecordingFiles, AStopWhileAFileOpensLeavesNoFileOpen) {
  Start({});
  {
    WhenPumped stop([&] { window.btRun_Click(); });
    window.lbSong.SetCaption("Late");
  }
  EXPECT_FALSE(window.session.isRecording);
  EXPECT_EQ(window.session.recordingFile, 0);
  EXPECT_FALSE(FileExists(Recording("Late")));
}

TEST_F(RecordingFiles, ALimitReachedAtATitleChangeStopsWithoutANewFile) {
  Start({{Audio(0), Title("One")}, {Audio(1), ""}});
  Feed(2);
  ASSERT_NE(window.session.recordingFile, 0);
  // The limit was lowered while the title played: the writing out of its rest, at the change
  // to the next title, is the refresh that reaches it.
  window.optBreak[1].SetValue(true);
  window.txtBreak[1].SetText("0");
  window.session.sessionBytes = 2048;
  window.lbSong.SetCaption("Two");
  EXPECT_FALSE(window.session.isRecording);
  EXPECT_EQ(window.session.recordingFile, 0);
  EXPECT_FALSE(FileExists(Recording("Two")));
  EXPECT_EQ(ReadFileText(Recording("One")), Audio(1));
  // What the stop at the limit shows stays.
  EXPECT_EQ(window.Label15.Caption(), "Presli ste limit");
  EXPECT_TRUE(window.btRestart.Enabled());
  EXPECT_TRUE(window.mnuRestart.Visible());
}

TEST_F(RecordingFiles, TitlesLongInBytesOfUtf8GetAFileThatFits) {
  // The station sends Latin-1 letters ("ä" is one byte) or UTF-8 ("🎵" is four, each of which
  // the title rule makes "#"); the file system stores at most 255 bytes of UTF-8 a name, where
  // "ä", "ö", "ü" and "ß" take two. The title's part of a name keeps 239 of them, so that "{n}"
  // with ten digits and ".mp3" fit too.
  const auto repeated = [](const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string a = "\xE4", u = "\xFC", sz = "\xDF",
                    groesse =
                        "Gr\xF6\xDF"
                        "e";
  const std::string note = "\xF0\x9F\x8E\xB5";
  const struct {
    std::string title;  // as sent
    std::string name;   // of its file, without ".mp3"
  } cases[] = {
      {repeated(a, 126), repeated(a, 119)},
      {repeated(groesse + " ", 32), repeated(groesse + " ", 29) + groesse},
      {repeated(sz, 130), repeated(sz, 119)},
      {repeated(a, 60) + repeated(note, 20) + repeated(u, 60),
       repeated(a, 60) + repeated("####", 20) + repeated(u, 19)},
      {repeated(a, 300), repeated(a, 119) + "{2}"},  // the same name: numbered
      {groesse + " " + repeated(a, 100), groesse + " " + repeated(a, 100)},  // fits as it is
  };
  // A program folder with a short path, so that the file system's bytes decide and not the
  // longest path (the longest name here is 179 characters).
  const std::string program = "C:\\sv" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(program.c_str(), nullptr));
  struct Removed {
    std::string path;
    ~Removed() { std::filesystem::remove_all(path); }
  } removed{program};
  platform::SetProgramFolderForTesting(program);
  std::vector<Period> periods;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    periods.push_back({Audio(i), Title(cases[i].title)});
  periods.push_back({Audio(99), ""});
  Start(periods);
  Feed(static_cast<int>(periods.size()));
  Stop();

  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string file = program + "\\Snimci\\" + cases[i].name + ".mp3";
    EXPECT_EQ(ReadFileText(file), i + 1 < std::size(cases) ? Audio(i + 1) : Audio(99)) << i;
  }
  // What the host stores: one file a title, every name within 255 bytes of UTF-8.
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(platform::ToWide(program + "\\Snimci\\*").c_str(), &entry);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  int names = 0;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    ++names;
    EXPECT_LE(
        WideCharToMultiByte(CP_UTF8, 0, entry.cFileName, -1, nullptr, 0, nullptr, nullptr) - 1,
        255);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  EXPECT_EQ(names, static_cast<int>(std::size(cases)));
}

// The system refuses to write: the first call takes `takes` bytes of what it is given (none
// when 0) and fails, the calls after it succeed again.
void FailNextWrite(sarvinel::frmMain& window, DWORD takes) {
  auto failed = std::make_shared<bool>(false);
  window.recordingWriter().SetFileWrite([failed, takes](HANDLE file, std::string_view bytes,
                                                        DWORD& written) {
    written = 0;
    if (*failed) {
      return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) !=
             0;
    }
    *failed = true;
    if (takes > 0) WriteFile(file, bytes.data(), takes, &written, nullptr);
    return false;
  });
}

TEST_F(RecordingFiles, AFailedWriteClosesTheTitlesFileAndIsNotCounted) {
  AnswerMessageBoxes(IDOK);
  Start({{Audio(0), Title("One")},
         {Audio(1), Title("One")},
         {Audio(2), Title("One")},
         {Audio(3), ""},
         {Audio(4), Title("Two")},
         {Audio(5), ""}});
  Feed(2);
  ASSERT_EQ(window.session.sessionBytes, kMetaInterval);
  // The flush of the second period writes 10 of its bytes, then the system refuses.
  FailNextWrite(window, 10);
  Feed();
  EXPECT_EQ(window.session.recordingFile, 0);
  EXPECT_EQ(window.session.sessionBytes, kMetaInterval + 10);
  EXPECT_EQ(window.session.sessionWrites, 2);
  EXPECT_EQ(window.session.titleBytes, 0);
  EXPECT_EQ(window.Label15.Caption(), "Offline");
  EXPECT_FALSE(window.lbWriting.Visible());
  EXPECT_FALSE(window.ckKill.Enabled());
  EXPECT_TRUE(window.session.isRecording);
  // The rest of the title is not recorded and not counted; the next title has its own file.
  Feed();
  EXPECT_EQ(window.session.sessionBytes, kMetaInterval + 10);
  Feed(2);
  Stop();
  EXPECT_EQ(ReadFileText(Recording("One")), Audio(1) + Audio(2).substr(0, 10));
  EXPECT_EQ(ReadFileText(Recording("Two")), Audio(5));
  EXPECT_EQ(window.session.sessionBytes, 2 * kMetaInterval + 10);
  EXPECT_EQ(window.lbWritten.Caption(), "0 kB");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(RecordingFiles, AFailedWriteToTheSingleFileStopsTheSessionAndSaysSo) {
  AnswerMessageBoxes(IDOK);
  const std::string path = UseOneFile("all.mp3");
  Start({{Audio(0), ""}, {Audio(1), Title("One")}, {Audio(2), ""}, {Audio(3), Title("Two")}});
  Feed(2);
  ASSERT_EQ(ReadFileText(path), Audio(0) + Audio(1));
  FailNextWrite(window, 0);
  // The flush before "Two" fails: the buffered period and this one never reach the file.
  Feed(2);
  EXPECT_FALSE(window.session.isRecording);
  EXPECT_EQ(window.btRun.Caption(), "Upali Sarvinel");
  EXPECT_EQ(window.Label15.Caption(), "Offline");
  EXPECT_EQ(window.session.recordingFile, 0);
  EXPECT_EQ(window.session.sessionBytes, 2 * kMetaInterval);
  EXPECT_EQ(ReadFileText(path), Audio(0) + Audio(1));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Ne mogu da upisem snimak u file\r\n\r\n" + path + "\r\n\r\nSnimanje je zaustavljeno.");
  EXPECT_EQ(boxes[0].title, "Sarvinel");
  EXPECT_EQ(boxes[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(boxes[0].Buttons(), static_cast<UINT>(MB_OK));
  EXPECT_TRUE(server.WaitForClientClose());
}

}  // namespace
