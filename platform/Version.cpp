/*
 * Reads the fixed file-version block from a program file's version resource and keeps its first
 * three numbers; ProgramVersion finds the running executable's path and hands it to FileVersion.
 */
#include "platform/Version.h"

#include <windows.h>

#include <vector>

namespace platform {

std::optional<VersionNumbers> FileVersion(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return std::nullopt;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  char root[] = "\\";
  if (!VerQueryValueA(data.data(), root, reinterpret_cast<void**>(&fixed), &length) || !fixed ||
      length < sizeof *fixed) {
    return std::nullopt;
  }
  return VersionNumbers{static_cast<int>(HIWORD(fixed->dwFileVersionMS)),
                        static_cast<int>(LOWORD(fixed->dwFileVersionMS)),
                        static_cast<int>(HIWORD(fixed->dwFileVersionLS))};
}

std::optional<VersionNumbers> ProgramVersion() {
  std::vector<char> path(32768);
  const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // A length equal to the buffer size means the path was cut short.
  if (length == 0 || length >= path.size()) return std::nullopt;
  return FileVersion(std::string(path.data(), length));
}

}  // namespace platform
