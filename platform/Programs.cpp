#include "platform/Programs.h"

#include <vector>

#include "platform/Text.h"

namespace platform {
namespace {

std::wstring FullPath(std::wstring_view path) {
  const std::wstring text(path);
  const DWORD needed = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  full.resize(GetFullPathNameW(text.c_str(), needed, full.data(), nullptr));
  return full;
}

// The full form of a path with every short (8.3) name written out; the full form alone when the
// path does not exist.
std::wstring LongFullPath(std::wstring_view path) {
  const std::wstring full = FullPath(path);
  if (full.empty()) return full;
  const DWORD needed = GetLongPathNameW(full.c_str(), nullptr, 0);
  if (needed == 0) return full;
  std::wstring longPath(needed, L'\0');
  const DWORD written = GetLongPathNameW(full.c_str(), longPath.data(), needed);
  if (written == 0 || written >= needed) return full;
  longPath.resize(written);
  return longPath;
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

OwnedHandle StartProgram(const std::string& path, int showCommand) {
  std::wstring file = ToWide(path);
  const std::wstring full = FullPath(file);
  std::wstring folder = full.substr(0, full.find_last_of(L"\\/"));
  // The command line names the file alone, quoted; the system may write into its buffer.
  std::wstring commandLine = L"\"" + file + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &started))
    return {};
  CloseHandle(started.hThread);
  return OwnedHandle(started.hProcess);
}

void WaitUntilProgramIsReady(HANDLE process, DWORD timeoutMs) {
  // Returns at once for a program without windows.
  WaitForInputIdle(process, timeoutMs);
}

bool ProcessImageLiesInside(HANDLE process, const std::string& folder) {
  std::vector<wchar_t> image(MAX_PATH);
  for (;;) {
    DWORD size = static_cast<DWORD>(image.size());
    if (QueryFullProcessImageNameW(process, 0, image.data(), &size))
      return PathLiesInside(std::wstring_view(image.data(), size), ToWide(folder));
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || image.size() >= 32768) return false;
    image.resize(image.size() * 2);
  }
}

bool PathLiesInside(std::wstring_view path, std::wstring_view folder) {
  if (folder.empty()) return false;
  // With its backslash a drive ("C:") is its root, not the drive's current folder.
  std::wstring folderText(folder);
  if (folderText.back() != L'\\' && folderText.back() != L'/') folderText += L'\\';
  std::wstring fullFolder = LongFullPath(folderText);
  const std::wstring fullPath = LongFullPath(path);
  if (fullFolder.empty() || fullPath.empty()) return false;
  if (fullFolder.back() != L'\\') fullFolder += L'\\';
  return fullPath.size() > fullFolder.size() &&
         SameIgnoringCase(std::wstring_view(fullPath).substr(0, fullFolder.size()), fullFolder);
}

}  // namespace platform
