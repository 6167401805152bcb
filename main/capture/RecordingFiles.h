#pragma once
// The recording files on disk: where per-title files go, how a taken name is numbered, which
// names a title from the stream may give, and the buffered writer that fills a file while the
// player reads it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Handles.h"

namespace sarvinel {

// The recordings folder's name inside the program folder, and the default single file in it.
inline constexpr char kRecordingsFolderName[] = "Snimci";
inline constexpr char kDefaultRecordingName[] = "Snimak";
inline constexpr char kRecordingExtension[] = ".mp3";

// Program folder & "\Snimci\" (with the trailing backslash).
std::string RecordingsFolder();

// The single output file at start and after every session: the recordings folder, "Snimak" and
// ".mp3".
std::string DefaultRecordingPath();

// The name of a title's own file inside a folder whose path is `folderLength` characters long,
// without the extension. A title that is a plain file name keeps it; any other is made one, so
// that no title is lost to its name: "/" and every other character that a file name cannot
// hold become "#", a name whose part before the first dot names a device (CON, NUL, COM1, ...)
// gets "#" after that part, and a trailing dot or space becomes "#". A title too long is
// shortened, so that the folder, the name, a number "{n}" and ".mp3" fit in MAX_PATH.
std::string TitleFileName(std::string_view title, size_t folderLength);

// The path of a title's own file: the recordings folder, the title's file name and ".mp3".
std::string TitleRecordingPath(std::string_view title);

// The next name in the numbering of a taken recording path: a path that ends in "{n}.mp3" (the
// extension in any letter case) gets n + 1; any other gets "{2}" before every ".mp3" in it.
std::string NextNumberedPath(std::string_view path);

// Whether `name` names a plain file that stays where it is put: no folder separators, drive or
// stream colons, wildcards or control characters, no device name (CON, NUL, COM1, ...) with or
// without an extension, and no trailing dot or space that the file system would strip.
bool IsPlainFileName(std::string_view name);

// Whether `path` is a plain file directly inside `folder` (which ends in a backslash).
bool IsPlainFileIn(std::string_view path, std::string_view folder);

// Audio is written in pieces of at least this many bytes, or when a flush asks for it.
inline constexpr size_t kWriteChunkBytes = 65536;

// A recording file being filled: audio collects in a buffer and is written out in pieces, while
// other programs (the player) may read the file.
class RecordingWriter {
 public:
  // `buffer` holds the audio waiting to be written; it outlives the writer.
  explicit RecordingWriter(std::string& buffer) : buffer_(buffer) {}
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Creates `path`, or empties it when it exists. False when the system refuses.
  [[nodiscard]] bool Open(const std::string& path);
  bool IsOpen() const { return static_cast<bool>(file_); }

  // Adds `data` to the buffer; true when the buffer is due to be written out: it is not empty
  // and has reached kWriteChunkBytes, or `flush` is set.
  bool Collect(std::string_view data, bool flush);

  // Writes the whole buffer to the file and empties it. Returns the bytes that reached the file;
  // a buffer that cannot be written is dropped all the same, so it never grows without end.
  size_t WriteOut();

  // The length of the file on disk, -1 when no file is open.
  int64_t FileLength() const;

  // Closes the file and empties the buffer (write it out first to keep it).
  void Close();

 private:
  platform::OwnedHandle file_;
  std::string& buffer_;
};

}  // namespace sarvinel
