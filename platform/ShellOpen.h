#pragma once
// The shell's "open" of a document, a web address or a mail link (ShellExecuteA): the system
// hands it to whichever program is registered for it. Every such request of the programs goes
// through here, so that a test can answer it by script and read what was asked.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct ShellOpenRequest {
  HWND owner = nullptr;    // the window that owns whatever the shell shows
  std::string verb;        // empty: the default action of what is opened
  std::string file;        // the document, address or link
  std::string parameters;  // empty: none
  std::string folder;      // the working folder; empty: none
  int show = SW_SHOWNORMAL;
};

// The shell's result as a number: above 32 the request was taken, 32 or less it failed.
intptr_t ShellOpen(const ShellOpenRequest& request);

// Tests replace the shell with an answerer; an empty function restores the shell.
using ShellOpenAnswerer = std::function<intptr_t(const ShellOpenRequest&)>;
void SetShellOpenAnswerer(ShellOpenAnswerer answerer);

}  // namespace platform
