#include "platform/Files.h"

#include <windows.h>

#include <algorithm>

#include "platform/Text.h"

namespace platform {
namespace {

// The plain form of a path ends before MAX_PATH, and a folder's before MAX_PATH - 12 (room for
// a short file name in it); from this length on the extended form is used for both.
constexpr size_t kLongestPlainPath = MAX_PATH - 12;

// The path as the system's wide calls take it. The extended form is not normalised by the
// system (no "." or "..", no "/", trailing dots kept), so the path is made full first, as the
// plain form would be.
std::wstring SystemPath(const std::string& path) {
  std::wstring wide = ToWide(path);
  if (wide.size() < kLongestPlainPath || wide.starts_with(L"\\\\?\\")) return wide;
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return wide;
  std::wstring full(needed, L'\0');
  full.resize(GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr));
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
  return L"\\\\?\\" + full;
}

OwnedHandle Open(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                 DWORD flags) {
  return OwnedHandle(
      CreateFileW(SystemPath(path).c_str(), access, share, nullptr, disposition, flags, nullptr));
}

}  // namespace

OwnedHandle OpenFileForReading(const std::string& path) {
  return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
              FILE_ATTRIBUTE_NORMAL);
}

OwnedHandle OpenFileForWriting(const std::string& path) {
  return Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

OwnedHandle OpenFileForSharedWriting(const std::string& path) {
  // Readers only: nobody renames or deletes a recording under the writer's feet.
  return Open(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

OwnedHandle OpenTemporaryFileForWriting(const std::string& path) {
  return Open(path, GENERIC_WRITE, FILE_SHARE_DELETE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

OwnedHandle OpenFileForSharedReading(const std::string& path) {
  // The writer holds write access, so the reader has to share writing; sharing deletion lets
  // the owner of the file remove it at once even if this reader lags in closing.
  return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
}

OwnedHandle OpenFileHeldForReading(const std::string& path) {
  return Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
}

std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t mostBytes) {
  const OwnedHandle file = OpenFileForReading(path);
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size) ||
      static_cast<uint64_t>(size.QuadPart) > mostBytes)
    return std::nullopt;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t have = 0;
  while (have < bytes.size()) {
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - have, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + have, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;  // it became shorter meanwhile
    have += got;
  }
  bytes.resize(have);
  return bytes;
}

bool PathExists(const std::string& path) {
  // Attributes rather than the long form of the name: Wine's GetLongPathNameW takes an
  // extended path for a network path and answers for anything.
  return GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(SystemPath(path).c_str()) != FALSE; }

bool RemoveLeftoverFile(const std::string& path) {
  const std::wstring name = SystemPath(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  return DeleteFileW(name.c_str()) != FALSE;
}

bool CopyFileTo(const std::string& from, const std::string& to, bool replace) {
  return CopyFileW(SystemPath(from).c_str(), SystemPath(to).c_str(), !replace) != FALSE;
}

bool MoveFileTo(const std::string& from, const std::string& to, bool replace) {
  const DWORD flags = MOVEFILE_COPY_ALLOWED | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  return MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), flags) != FALSE;
}

bool CreateFolder(const std::string& path) {
  return CreateDirectoryW(SystemPath(path).c_str(), nullptr) != FALSE;
}

bool RemoveEmptyFolder(const std::string& path) {
  return RemoveDirectoryW(SystemPath(path).c_str()) != FALSE;
}

std::string CreateTemporaryFile(const char* prefix) {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t made[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  if (n == 0 || n > MAX_PATH) return {};
  if (!GetTempFileNameW(folder, ToWide(prefix).c_str(), 0, made)) return {};
  // The programs name files in the ANSI code page; a folder it cannot name is of no use.
  const std::string path = ToAnsi(made);
  if (ToWide(path) != made) {
    DeleteFileW(made);
    return {};
  }
  return path;
}

}  // namespace platform
