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
  return folder + TitleFileName(title, folder.size()) + kRecordingExtension;
}

bool RecordingWriter::Open(const std::string& path) {
  Close();
  file_ = platform::OpenFileForSharedWriting(path);
  return IsOpen();
}

bool RecordingWriter::Collect(std::string_view data, bool flush, uint64_t arrivedMs) {
  if (buffer_.empty() && !data.empty()) bufferedSince_ = arrivedMs;
  buffer_.append(data);
  return !buffer_.empty() && (buffer_.size() >= kWriteChunkBytes || flush);
}

std::optional<uint64_t> RecordingWriter::BufferedSince() const {
  if (buffer_.empty()) return std::nullopt;
  return bufferedSince_;
}

size_t RecordingWriter::WriteOut() {
  size_t written = 0;
  while (file_ && written < buffer_.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<size_t>(buffer_.size() - written, 1u << 30));
    DWORD done = 0;
    if (!WriteFile(file_.get(), buffer_.data() + written, piece, &done, nullptr) || done == 0)
      break;
    written += done;
  }
  buffer_.clear();
  return written;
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
