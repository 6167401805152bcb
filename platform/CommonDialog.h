#pragma once
// The common dialog's Save dialog, with the filter written as "description|pattern|..." and the
// flags as GetSaveFileNameA takes them. Tests answer it by script, or let the real dialog come.
#include <windows.h>

#include <functional>
#include <string>

namespace platform {

struct SaveDialogRequest {
  HWND owner = nullptr;
  std::string title;
  std::string filter;    // pairs of a description and a pattern, separated by "|"
  DWORD flags = 0;       // OFN_*
  std::string fileName;  // the initial name
};

// Shows the Save dialog and returns the chosen file name; a cancelled or failed dialog returns
// the initial name, as the dialog keeps it.
std::string ShowSaveDialog(const SaveDialogRequest& request);

// Tests replace the real dialog with an answerer; an empty function restores the real dialog.
using SaveDialogAnswerer = std::function<std::string(const SaveDialogRequest&)>;
void SetSaveDialogAnswererForTesting(SaveDialogAnswerer answerer);

}  // namespace platform
