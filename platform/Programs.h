#pragma once
// Other programs: starting a program file, and where a running process's image lies.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/Handles.h"

namespace platform {

// Starts the program file `path` without arguments, in its own folder, its first window shown
// as `showCommand` says (SW_SHOWMINIMIZED: minimised and activated). Returns the process; empty
// when the file cannot be started as a program (GetLastError tells why).
[[nodiscard]] OwnedHandle StartProgram(const std::string& path, int showCommand);

// Waits until a started program waits for input, its first window up, or `timeoutMs` passes.
void WaitUntilProgramIsReady(HANDLE process, DWORD timeoutMs);

// Whether the image file of `process` (opened with PROCESS_QUERY_LIMITED_INFORMATION) lies in
// `folder` or a folder under it. False when the image is unknown.
bool ProcessImageLiesInside(HANDLE process, const std::string& folder);

// Whether the full path `path` names something in `folder` or a folder under it (not the folder
// itself). Both are compared in their full, long form (short 8.3 names written out), the folder
// as a folder: "C:" is the whole drive. Letter case does not count.
bool PathLiesInside(std::wstring_view path, std::wstring_view folder);

}  // namespace platform
