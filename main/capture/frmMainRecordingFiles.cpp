// The recording files of a session: audio is collected and written to the open file, a file
// is opened per title or one per session, and closed again.
#include "main/capture/RecordingFiles.h"
#include "main/capture/TitleFilter.h"
#include "main/windows/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/SharedFile.h"

namespace sarvinel {
namespace {

constexpr char kOnline[] = "Online";
constexpr char kOffline[] = "Offline";
constexpr char kPlaybackStarting[] = "Momenat...";

// The sum is done in unsigned 32 bits, so a counter at its maximum wraps around instead of
// overflowing as a signed value.
int32_t Added(int32_t count, size_t amount) {
  return static_cast<int32_t>(static_cast<uint32_t>(count) + static_cast<uint32_t>(amount));
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  // WriteFile may write fewer bytes than asked, so the rest is retried. A return of zero bytes
  // written counts as a failure, which keeps the loop from spinning forever.
  while (done < bytes.size()) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                   nullptr) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

int64_t FileLength(HANDLE file) {
  LARGE_INTEGER size{};
  // Returns -1 when the size cannot be read.
  return GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}

}  // namespace

void frmMain::WriteStreamData(const std::string& data, bool flush) {
  // A nonzero recordingFile is the number of the open file. While no file is open, data is neither
  // buffered nor counted, and only the display is refreshed.
  if (session.recordingFile != 0) {
    session.writeBuffer += data;
    // Data goes out in chunks of at least kWriteChunkBytes, or sooner on a flush. A flush with
    // nothing buffered writes nothing.
    if (!session.writeBuffer.empty() && (session.writeBuffer.size() >= kWriteChunkBytes || flush)) {
      lbWriting.SetVisible(true);
      Label15.SetCaption(kOnline);
      tmrOff.SetEnabled(true);
      // The write counters and fileBytes advance only when the whole buffer was written. The
      // buffer is cleared below either way.
      if (WriteAll(recordingHandle_.get(), session.writeBuffer)) {
        session.fileWrites = Added(session.fileWrites, 1);
        session.sessionWrites = Added(session.sessionWrites, 1);
        session.fileBytes = Added(session.fileBytes, session.writeBuffer.size());
      }
      const bool separateFiles = optSeparateFiles.Value();
      ckKill.SetEnabled(separateFiles);
      mnuKill.SetVisible(separateFiles);
      session.writeBuffer.clear();
      // The first time the file grows past playbackThreshold, the buffering label is hidden and
      // restart is offered. Because the label stays hidden afterwards, this happens once per
      // opened file.
      if (lbBuffering.Visible() && FileLength(recordingHandle_.get()) > session.playbackThreshold) {
        lbBuffering.SetVisible(false);
        btRestart.SetEnabled(true);
        Label15.SetCaption(kPlaybackStarting);
        mnuRestart.SetVisible(true);
      }
    }
    // These counts include data that is still waiting in writeBuffer, not only data already
    // written.
    session.sessionBytes = Added(session.sessionBytes, data.size());
    session.titleBytes = Added(session.titleBytes, data.size());
  }
  Display();
}

bool frmMain::OpenOutputFile(std::string& path, bool openNow) {
  bool result = true;
  // The path is recorded even when the file is not opened now.
  session.outputPath = path;
  if (!openNow) return true;
  // When the file already exists and all-in-one mode is on, the user is asked whether to replace
  // it; a session started from the command line replaces it without asking. Otherwise numbered
  // paths are tried until a free one is found, and the caller's `path` is updated to that path.
  while (PathExists(path)) {
    if (optAllInOneFile.Value()) {
      if (!session.startedFromCommandLine) {
        const std::string question = "File\r\n\r\n" + path +
                                     "\r\n\r\nse vec nalazi na vasem racunaru. ZZelis da "
                                     "zamijenis sa novom?";
        if (platform::ShowMessageBox(hWnd(), question, Caption(), MB_YESNO | MB_ICONEXCLAMATION) !=
            IDYES) {
          result = false;
        }
      }
      break;
    }
    path = NextNumberedPath(path);
  }
  if (!result) return false;

  platform::PumpPendingMessages();
  recordingHandle_ = platform::OpenFileForSharedWriting(path);
  if (!recordingHandle_) {
    session.recordingFile = 0;
    return false;
  }
  // File numbers count up for each file opened, so a nonzero number marks a file as open.
  session.recordingFile = ++lastFileNumber_;
  // The buffering label stays visible until WriteStreamData sees the file pass playbackThreshold.
  lbBuffering.SetVisible(true);
  return true;
}

void frmMain::CloseRecordingFile() {
  if (session.recordingFile != 0) {
    recordingHandle_.Close();
    ckKill.SetEnabled(false);
    mnuKill.SetVisible(false);
    session.recordingFile = 0;
  }
  session.writeBuffer.clear();  // only a failed write leaves anything here
  lbWriting.SetVisible(false);
  Label15.SetCaption(kOffline);
  // Only the per-file and per-title counts are reset; the session totals are kept.
  session.titleBytes = 0;
  session.fileBytes = 0;
  session.fileWrites = 0;
  btRestart.SetEnabled(false);
  mnuRestart.SetVisible(false);
}

void frmMain::lbSong_Change() {
  const std::string title = lbSong.Caption();
  lbSong.SetToolTipText(title);
  // A title change closes and opens files only in separate-files mode, and only while the title
  // label is enabled.
  if (!optSeparateFiles.Value() || !lbSong.Enabled()) return;
  // Any buffered audio is flushed into the old file before it is closed.
  WriteStreamData("", true);
  CloseRecordingFile();
  session.outputPath = TitleRecordingPath(title);
  // A title from the stream names a file only directly inside the recordings folder.
  const bool opened = IsPlainFileIn(session.outputPath, RecordingsFolder()) &&
                      TitleMatchesList(title, ckUseTitleList.Value(), session.titlePatterns) &&
                      OpenOutputFile(session.outputPath, true);
  // If any step fails, no file stays open, so WriteStreamData ignores the audio until the next
  // title change.
  if (!opened) session.recordingFile = 0;
}

}  // namespace sarvinel
