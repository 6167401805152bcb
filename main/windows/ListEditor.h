#pragma once
// The editor road for the list files: the system's text editor is started on a list file, and
// the main window waits for it to end, working all the while, before it reads the lists again.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/Handles.h"

namespace sarvinel {

inline constexpr char kListEditorProgram[] = "notepad.exe";

// A started editor; owns the process handle, so the wait is on this very process even when its
// id is reused after it ended.
class EditorProcess {
 public:
  EditorProcess(HANDLE process, DWORD id) : process_(process), id_(id) {}

  HANDLE handle() const { return process_.get(); }
  DWORD id() const { return id_; }

 private:
  platform::OwnedHandle process_;
  DWORD id_;
};

// Starts `editorProgram` with the list file as its argument, in a normal window that gets the
// focus. When it cannot be started, a message box owned by `owner` names the list file and
// nothing is returned.
std::optional<EditorProcess> StartListEditor(HWND owner, const std::string& listPath,
                                             const char* editorProgram = kListEditorProgram);

// Handles the thread's window messages until the editor ends (true). Gives up early (false)
// when `owner` is no longer a window or the program is asked to quit: nobody is left to
// reload the lists for.
bool WaitForEditorToEnd(const EditorProcess& editor, HWND owner);

// The message shown when the editor cannot be started.
std::string EditorFailureMessage(const std::string& listPath);

}  // namespace sarvinel
