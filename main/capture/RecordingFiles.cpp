/*
 * Builds recording paths in the recordings folder and runs the buffered writer. Collect appends
 * arrived audio to the shared buffer and says when it is due; WriteOut pushes it through the write
 * function in pieces and empties it whatever happens. Open and Close drop the buffer, so WriteOut
 * must run first to keep it.
 */
#include "main/capture/RecordingFiles.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/ProgramFolder.h"

namespace sarvinel {

static_assert(kLongestPath == MAX_PATH - 1);

std::string RecordingsFolder() {
  return platform::ProgramFolder() + "\\" + kRecordingsFolderName + "\\";
}

std::string DefaultRecordingPath() {
  return RecordingsFolder() + kDefaultRecordingName + kRecordingExtension;
}

std::string TitleRecordingPath(std::string_view title) {
  const std::string folder = RecordingsFolder();
  // The folder's length is passed so that the name is shortened enough for the whole path to fit.
  return folder + TitleFileName(title, folder.size()) + kRecordingExtension;
}

namespace {

bool SystemFileWrite(HANDLE file, std::string_view bytes, DWORD& written) {
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
}

}  // namespace

RecordingWriter::RecordingWriter(std::string& buffer) : buffer_(buffer), write_(SystemFileWrite) {}

bool RecordingWriter::Open(const std::string& path) {
  Close();
  file_ = platform::OpenFileForSharedWriting(path);
  return IsOpen();
}

bool RecordingWriter::Collect(std::string_view data, bool flush, uint64_t arrivedMs) {
  // The time is taken only when bytes enter an empty buffer, so it marks the oldest waiting audio.
  if (buffer_.empty() && !data.empty()) bufferedSince_ = arrivedMs;
  buffer_.append(data);
  return !buffer_.empty() && (buffer_.size() >= kWriteChunkBytes || flush);
}

std::optional<uint64_t> RecordingWriter::BufferedSince() const {
  if (buffer_.empty()) return std::nullopt;
  return bufferedSince_;
}

RecordingWriter::Outcome RecordingWriter::WriteOut() {
  Outcome outcome;
  while (file_ && outcome.written < buffer_.size()) {
    const std::string_view rest = std::string_view(buffer_).substr(outcome.written);
    DWORD done = 0;
    // A call that fails may still have written part of what it was given.
    const bool ok = write_(file_.get(), rest.substr(0, size_t{1} << 30), done);
    outcome.written += std::min<size_t>(done, rest.size());
    // A call that writes nothing ends the loop instead of repeating forever.
    if (!ok || done == 0) break;
  }
  // E.g. 100,000 buffered and 65,536 written leave 34,464 lost; with no file open, everything is
  // lost.
  outcome.lost = buffer_.size() - outcome.written;
  buffer_.clear();
  return outcome;
}

int64_t RecordingWriter::FileLength() const {
  LARGE_INTEGER size;
  if (!file_ || !GetFileSizeEx(file_.get(), &size)) return -1;
  return size.QuadPart;
}

void RecordingWriter::Close() {
  file_.Close();
  buffer_.clear();
}

}  // namespace sarvinel
