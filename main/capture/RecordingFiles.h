#pragma once
// The recording files on disk: where per-title files go, and the buffered writer that fills a
// file while the player reads it. The rules of their names are in RecordingNames.h.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "main/capture/RecordingNames.h"
#include "platform/Handles.h"

namespace sarvinel {

// Program folder & "\Snimci\" (with the trailing backslash).
std::string RecordingsFolder();

// The single output file at start and after every session: the recordings folder, "Snimak" and
// ".mp3".
std::string DefaultRecordingPath();

// The path of a title's own file: the recordings folder, the title's file name and ".mp3".
std::string TitleRecordingPath(std::string_view title);

// Audio is written in pieces of at least this many bytes, or when a flush asks for it.
inline constexpr size_t kWriteChunkBytes = 65536;

// The longest that audio waits in memory before it is written: a station that sends slowly
// still sees its file grow, and little is lost when the program cannot end in order.
inline constexpr uint64_t kLongestAudioWaitMs = 10000;

// A recording file being filled: audio collects in a buffer and is written out in pieces, while
// other programs (the player) may read the file.
class RecordingWriter {
 public:
  // Writes `bytes` to `file` as the system's WriteFile does: false when the system refuses,
  // `written` tells how many went.
  using FileWrite = std::function<bool(HANDLE file, std::string_view bytes, DWORD& written)>;

  // `buffer` holds the audio waiting to be written; it outlives the writer.
  explicit RecordingWriter(std::string& buffer);
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Creates `path`, or empties it when it exists. False when the system refuses.
  [[nodiscard]] bool Open(const std::string& path);
  bool IsOpen() const { return static_cast<bool>(file_); }

  // Adds `data`, which arrived at `arrivedMs`, to the buffer; true when the buffer is due to be
  // written out: it is not empty and has reached kWriteChunkBytes, or `flush` is set.
  bool Collect(std::string_view data, bool flush, uint64_t arrivedMs);

  // When the oldest audio in the buffer arrived; nothing while the buffer is empty.
  std::optional<uint64_t> BufferedSince() const;

  // What a write-out did: the bytes that reached the file, and those that the system refused.
  struct Outcome {
    size_t written = 0;
    size_t lost = 0;
  };
  // Writes the whole buffer to the file and empties it. A buffer that cannot be written is
  // dropped all the same, so it never grows without end; the outcome tells how much was lost.
  Outcome WriteOut();

  // The length of the file on disk, -1 when no file is open.
  int64_t FileLength() const;

  // Closes the file and empties the buffer (write it out first to keep it).
  void Close();

  // How the buffer reaches the file; tests put in one that fails.
  void SetFileWrite(FileWrite write) { write_ = std::move(write); }

 private:
  platform::OwnedHandle file_;
  std::string& buffer_;
  uint64_t bufferedSince_ = 0;
  FileWrite write_;
};

}  // namespace sarvinel
