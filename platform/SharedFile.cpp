#include "platform/SharedFile.h"

namespace platform {

OwnedHandle OpenFileForSharedWriting(const std::string& path) {
  // Readers only: nobody renames or deletes a recording under the writer's feet.
  return OwnedHandle(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

OwnedHandle OpenFileForSharedReading(const std::string& path) {
  // The writer holds write access, so the reader has to share writing; sharing deletion lets
  // the owner of the file remove it at once even if this reader lags in closing.
  return OwnedHandle(CreateFileA(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

}  // namespace platform
