/*
 * Reads, writes and removes single values of an INI file on disk through the Windows ANSI
 * private-profile calls, keeping no state between calls.
 */
#include "update/modINI.h"

#include <windows.h>

namespace updater {
namespace {
constexpr DWORD kBufferChars = kLongestValue + 1;
}  // namespace

std::string ReadINI(const std::string& section, const std::string& key,
                    const std::string& fileName) {
  char buffer[kBufferChars] = {};
  const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, kBufferChars,
                                           fileName.c_str());
  // The call counts the characters it copied without the closing null, and a longer value comes
  // back cut to 254.
  return std::string(buffer, n < kBufferChars ? n : 0);
}

void WriteINI(const std::string& section, const std::string& key, const std::string& value,
              const std::string& fileName) {
  WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), fileName.c_str());
}

void RemoveINI(const std::string& section, const std::string& key, const std::string& fileName) {
  // A null value makes the call delete the key.
  WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, fileName.c_str());
}

}  // namespace updater
