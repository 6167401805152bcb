#include "platform/IniFile.h"

#include <windows.h>

namespace platform {

std::string ReadIniValue(const std::string& file, const std::string& section,
                         const std::string& key) {
  std::string value(256, '\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(value.size());
    const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value.data(), size,
                                             file.c_str());
    // A value that filled the buffer may have been cut: read it again with room to spare.
    if (n + 1 < size) {
      value.resize(n);
      return value;
    }
    value.assign(value.size() * 2, '\0');
  }
}

}  // namespace platform
